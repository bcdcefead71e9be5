/*
 * Joins the format readers and writers to files on disk, turning each failure into an outcome and
 * one line in a PatternError. Pattern reads pass through openPatternFile, go to the plain or the
 * gzip reader by the file's name, and end with a check of the file itself, whose failure overrides
 * what the reader said. Saves of a new pattern end in saveInSeries, which gives writeNumberedFile
 * a PatternSeries to ask for paths and contents. Those saves and removePatternSaveLeftovers must
 * keep sharing saveStem, or leftover temporary files would not be found.
 */
#include "patterns/PatternFile.h"

#include "files/DurableFile.h"
#include "files/InputFile.h"
#include "files/NewFile.h"
#include "files/NumberedFile.h"
#include "patterns/PatternWorld.h"

#include <sstream>
#include <string.h>

namespace {

const uint32_t lastNumber = 9999;

// What a failed write tells the player.
PatternSaving savingFailure(FileFailure failure) {
    switch (failure) {
    case FILE_FULL:
        return PATTERN_FULL;
    case FILE_READ_ONLY:
        return PATTERN_READ_ONLY;
    // Takes FILE_NO_FAILURE too, so a failure whose cause is not known is still reported as not
    // saved.
    default:
        return PATTERN_NOT_SAVED;
    }
}

// Opens `file` (at `path`) for reading: true for a regular file of at most
// `maxBytes` bytes (0: any size), else false with `error` set.
bool openPatternFile(InputFile& file, const char* path, size_t maxBytes, PatternError& error) {
    switch (file.open()) {
    case InputFile::OPENED:
        break;
    case InputFile::NOT_REGULAR:
        error.set(path, 0, "could not be read");
        return false;
    default:
        error.set(path, 0, "could not be opened for reading");
        return false;
    }
    // For a compressed file this is its size on disk; the inflated bytes are capped apart from
    // this, by the gzip reader.
    if (maxBytes != 0 && file.size() > maxBytes) {
        error.set(path, 0, "is larger than %lu bytes", static_cast<unsigned long>(maxBytes));
        return false;
    }
    return true;
}

// What the temporary files of the saves into `folder` are named after: they
// are "pattern.rle.new-<pid>-<n>", which no list of patterns shows.
std::string saveStem(const char* folder) {
    // The same stem serves saves under a chosen name, so one sweep of the folder covers both kinds
    // of save.
    return std::string(folder) + "/pattern.rle";
}

// The saved patterns' series in a folder: "<folder>/<stem><n>.rle" (the
// unnamed saves, each file's pattern named "Pattern <n>"), or, for a name the
// player chose, "<folder>/<stem>.rle" first and then "<stem>-<n>.rle" from 2
// on, the pattern keeping its name.
class PatternSeries : public NumberedSeries {
public:
    PatternSeries(const char* folder, const std::string& stem, bool numbered, Pattern& pattern)
        : folder(folder), stem(stem), numbered(numbered), pattern(pattern) {}

    std::string path(uint32_t number) const {
        std::ostringstream name;
        name << folder << '/' << stem;
        if (numbered) {
            name << number;
        } else if (number > 1) {
            name << '-' << number;
        }
        name << ".rle";
        return name.str();
    }

    bool write(std::ostream& out, uint32_t number) {
        // The number belongs in the contents as well as in the path, so the pattern is renamed to
        // match the file being written. The caller's pattern keeps that name afterwards.
        if (numbered) {
            std::ostringstream name;
            name << "Pattern " << number;
            const std::string text = name.str();
            if (!pattern.setName(text.data(), text.size())) {
                return false;
            }
        }
        // Stream errors stay in the state of `out`: true says only that the text was handed over,
        // not that it was stored.
        writeRle(out, pattern);
        return true;
    }

private:
    // Borrowed as well: the caller's string must outlive the series, whereas the stem is a copy.
    const char* const folder;
    const std::string stem;
    const bool numbered;
    Pattern& pattern; // borrowed
};

// Writes a file of `series` into `folder`, telling `error` what went wrong.
PatternSaving saveInSeries(PatternSeries& series, const char* folder, std::string& path,
                           PatternError& error) {
    FileFailure failure = FILE_NO_FAILURE;
    switch (writeNumberedFile(series, saveStem(folder), lastNumber, path, failure)) {
    case NUMBERED_WRITTEN:
        return PATTERN_SAVED;
    case NUMBERED_ALL_TAKEN: {
        // Kept in named strings because the message takes pointers into them. Each path holds a
        // '/', put there by PatternSeries::path, so rfind finds one and the message shows bare
        // names, as in "pattern1.rle to pattern9999.rle".
        const std::string first = series.path(1);
        const std::string last = series.path(lastNumber);
        error.set(folder, 0, "every name from %s to %s is taken",
                  first.c_str() + first.rfind('/') + 1, last.c_str() + last.rfind('/') + 1);
        return PATTERN_NAMES_TAKEN;
    }
    case NUMBERED_NOT_MADE:
        error.set(folder, 0, "not enough memory to save the pattern");
        return PATTERN_NOT_SAVED;
    case NUMBERED_NOT_WRITTEN:
        error.set(path.c_str(), 0, "could not be written");
        return savingFailure(failure);
    case NUMBERED_NOT_SEARCHED:
    case NUMBERED_NOT_OPENED:
        break;
    }
    error.set(path.c_str(), 0, "could not be opened for writing");
    return savingFailure(failure);
}

// Plain ASCII ranges, so neither the locale nor a byte above 127 can let another character into a
// file name.
bool isSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

bool readPatternFile(const char* path, const Point& limit, Pattern& pattern, PatternError& error,
                     size_t maxBytes) {
    // Emptied before the first check, so that a refusal on the name or on opening also leaves no
    // old cells behind.
    pattern.clear();
    error.clear();
    const PatternFormat format = patternFormatOf(path);
    if (format == PATTERN_UNKNOWN) {
        error.set(path, 0, "not a pattern file (%s)", patternExtensions);
        return false;
    }
    InputFile file(path);
    if (!openPatternFile(file, path, maxBytes, error)) {
        return false;
    }
    // Inflated, a file is held to the size of an uncompressed one.
    const bool read = isGzipName(path)
                          ? readGzipPattern(file.stream(), format, path, limit,
                                            maxBytes != 0 ? maxBytes : inflatedBytesAllowed(limit),
                                            pattern, error)
                          : readPattern(file.stream(), format, path, limit, pattern, error);
    // Asked whichever way the reader ended, since a failed read can look to it like the end of the
    // text, and its own message would then blame the contents.
    if (file.hasFailed()) {
        // Whatever was read before the failure is not the whole pattern.
        pattern.clear();
        error.set(path, 0, "could not be read");
        return false;
    }
    return read;
}

bool readPatternFileToFit(const char* path, const Point& limit, Pattern& pattern,
                          PatternError& error, bool& turned, size_t maxBytes) {
    turned = false;
    if (readPatternFile(path, limit, pattern, error, maxBytes)) {
        return true;
    }
    // The second read reports here, so that when it fails too the caller still gets the first
    // message, which is about the limit as given.
    PatternError again;
    // Exchanging the sides of a square limit changes nothing, so that case is not read again. With
    // a limit of 100 x 50, a pattern 40 wide and 80 tall is refused, then read within 50 x 100 and
    // turned into 80 x 40, which fits.
    if (!error.isTooLarge() || limit.x == limit.y ||
        !readPatternFile(path, Point(limit.y, limit.x), pattern, again, maxBytes)) {
        return false;
    }
    if (!pattern.rotateClockwise()) {
        pattern.clear();
        error.set(path, 0, "not enough memory to turn the pattern to fit");
        return false;
    }
    // Still holds the first read's refusal, which no longer applies.
    error.clear();
    turned = true;
    return true;
}

bool readPatternFileName(const char* path, size_t maxBytes, char* name, size_t size) {
    // Written before anything can fail, so `size` must be at least 1 and an early return leaves an
    // empty name.
    name[0] = '\0';
    InputFile file(path);
    PatternError error;
    // No cap on the file's size here: `maxBytes` bounds only how much is read for the name, so a
    // large file can still give one.
    if (!openPatternFile(file, path, 0, error)) {
        return false;
    }
    const PatternFormat format = patternFormatOf(path);
    const bool named = isGzipName(path)
                           ? readGzipPatternName(file.stream(), format, maxBytes, name, size)
                           : readPatternName(file.stream(), format, maxBytes, name, size);
    if (file.hasFailed()) {
        name[0] = '\0';
        return false;
    }
    return named;
}

bool replaceFile(const char* path, const std::string& text, PatternError& error) {
    error.clear();
    DurableFile file(path);
    const bool opened = file.open();
    if (opened) {
        file.stream() << text;
    }
    if (opened && file.commit()) {
        return true;
    }
    const FileFailure failure = file.failure();
    // Reads, for example, "<path>: could not be written: disk full"; other causes add nothing
    // after the verb.
    error.set(path, 0, "could not be %s%s", opened ? "written" : "opened for writing",
              failure == FILE_FULL        ? ": disk full"
              : failure == FILE_READ_ONLY ? ": read-only"
                                          : "");
    return false;
}

PatternSaving saveLiveArea(const World& world, const char* folder, std::string& path,
                           PatternError& error) {
    error.clear();
    // Local to this call, so the "Pattern <n>" name it is given reaches the file but not the
    // world.
    Pattern pattern;
    if (!captureLiveArea(world, pattern)) {
        error.set(folder, 0, "not enough memory to save the pattern");
        return PATTERN_NOT_SAVED;
    }
    return saveNewPattern(pattern, folder, path, error);
}

PatternSaving saveNewPattern(Pattern& pattern, const char* folder, std::string& path,
                             PatternError& error) {
    error.clear();
    if (pattern.getPopulation() == 0) {
        error.set(folder, 0, "no live cells to save");
        return PATTERN_EMPTY;
    }
    PatternSeries series(folder, "pattern", true, pattern);
    return saveInSeries(series, folder, path, error);
}

std::string safeFileName(const char* typed) {
    std::string safe;
    bool gap = false; // unsafe characters since the last safe one
    for (const char* c = typed; *c != '\0'; ++c) {
        if (!isSafe(*c)) {
            // Stays false until a safe character has been kept, which drops unsafe ones at the
            // start. A gap is written only when another safe character follows, which drops those
            // at the end: "!a ?b!" gives "a_b". Each '_' added stands for at least one dropped
            // byte, so the result is never longer than the input.
            gap = !safe.empty();
            continue;
        }
        if (gap) {
            safe += '_';
            gap = false;
        }
        safe += *c;
    }
    return safe;
}

PatternSaving savePatternUnderName(Pattern& pattern, const char* typedName, const char* folder,
                                   std::string& path, PatternError& error) {
    error.clear();
    // The name as the pattern keeps it, trimmed, is what the limit counts;
    // what the pattern cleans inside it is unsafe in a file name anyway.
    const char* start = typedName;
    const char* end = typedName + strlen(typedName);
    while (start != end && Pattern::isSpace(static_cast<unsigned char>(*start))) {
        ++start;
    }
    while (end != start && Pattern::isSpace(static_cast<unsigned char>(end[-1]))) {
        --end;
    }
    const size_t length = static_cast<size_t>(end - start);
    // The untrimmed name will do, since safeFileName drops unsafe bytes at both ends itself.
    const std::string stem = safeFileName(typedName);
    // Tested before the stem, which is empty in this case too: a name of spaces is reported as
    // empty, while "!!!" has length 3 and is reported as unsafe.
    if (length == 0) {
        error.set(folder, 0, "the pattern's name is empty");
        return PATTERN_NAME_EMPTY;
    }
    if (length > maxNameLength) {
        error.set(folder, 0, "the pattern's name is longer than %u characters",
                  static_cast<unsigned>(maxNameLength));
        return PATTERN_NAME_TOO_LONG;
    }
    if (stem.empty()) {
        error.set(folder, 0, "the pattern's name has no letter, digit, '-' or '_'");
        return PATTERN_NAME_UNSAFE;
    }
    if (pattern.getPopulation() == 0) {
        error.set(folder, 0, "no live cells to save");
        return PATTERN_EMPTY;
    }
    // Comes after every refusal above, so those leave the pattern's name alone. If the save itself
    // fails later, the new name stays.
    if (!pattern.setName(start, length)) {
        error.set(folder, 0, "not enough memory to save the pattern");
        return PATTERN_NOT_SAVED;
    }
    PatternSeries series(folder, stem, false, pattern);
    return saveInSeries(series, folder, path, error);
}

void removePatternSaveLeftovers(const char* folder) {
    NewFile::removeLeftovers(saveStem(folder));
}
