// Writes a new file under the first free name of a numbered series ("<folder>
// /pattern1.rle", "pattern2.rle", ...), never over another file: each name
// from the first is looked up in turn, the contents are written for the
// first that nothing has (see NewFile: a temporary file of this write's own,
// synced, then linked to the name), and a name another process takes between
// the look-up and the link moves the write on to the next one. The saved
// patterns and the desktop's graph pictures share it; what each tells the
// player stays the caller's.
#ifndef LIFE_NUMBERED_FILE_H
#define LIFE_NUMBERED_FILE_H

#include "files/TemporaryFile.h"

#include <ostream>
#include <stdint.h>
#include <string>

// A series of names and what is written under one of them.
class NumberedSeries {
public:
    NumberedSeries() {}
    virtual ~NumberedSeries() {}

    // The path of name `number` (1 to the series' last), in one folder for
    // the whole series.
    virtual std::string path(uint32_t number) const = 0;
    // Writes the contents the file gets under name `number` to `out`. False
    // when they cannot be made (memory ran out), which ends the write with
    // nothing left behind; a failing stream is the writer's to find.
    virtual bool write(std::ostream& out, uint32_t number) = 0;

private:
    NumberedSeries(const NumberedSeries&);
    NumberedSeries& operator=(const NumberedSeries&);
};

// What came of a write under a free name.
enum NumberedWriting {
    NUMBERED_WRITTEN,      // the file is on storage under `path`
    NUMBERED_ALL_TAKEN,    // every name from 1 to the last is taken: no file
    NUMBERED_NOT_SEARCHED, // name `path` could not be looked up (the folder may
                           // not be searched, or is a file): no file
    NUMBERED_NOT_OPENED,   // the temporary file for `path` could not be made
    NUMBERED_NOT_WRITTEN,  // writing, syncing or naming it `path` failed
    NUMBERED_NOT_MADE      // the series could not make the contents for `path`
};

// Writes a file of `series` under the least number from 1 to `last` whose
// name nothing has, its temporary file named after `stem` (a path in the
// series' folder; NewFile::removeLeftovers(stem) takes what a kill left).
// `path` gets the name written, or the one the failure concerns; `failure`
// says why a look-up, the opening or the write failed (FILE_NO_FAILURE
// otherwise). Whatever the outcome, nothing of a failed write is left.
NumberedWriting writeNumberedFile(NumberedSeries& series, const std::string& stem, uint32_t last,
                                  std::string& path, FileFailure& failure);

#endif
