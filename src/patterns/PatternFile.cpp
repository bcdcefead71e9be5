#include "patterns/PatternFile.h"

#include "files/DurableFile.h"
#include "files/InputFile.h"
#include "files/NewFile.h"
#include "patterns/PatternWorld.h"

#include <sstream>

namespace {

const uint32_t lastNumber = 9999;

// What a failed write tells the player.
PatternSaving savingFailure(FileFailure failure) {
    switch (failure) {
    case FILE_FULL:
        return PATTERN_FULL;
    case FILE_READ_ONLY:
        return PATTERN_READ_ONLY;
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
    if (maxBytes != 0 && file.size() > maxBytes) {
        error.set(path, 0, "is larger than %lu bytes", static_cast<unsigned long>(maxBytes));
        return false;
    }
    return true;
}

// "<folder>/pattern<number>.rle".
std::string patternPath(const char* folder, uint32_t number) {
    std::ostringstream name;
    name << folder << "/pattern" << number << ".rle";
    return name.str();
}

// What the temporary files of the saves into `folder` are named after: they
// are "pattern.rle.new-<pid>-<n>", which no list of patterns shows.
std::string saveStem(const char* folder) {
    return std::string(folder) + "/pattern.rle";
}

// The least number from `first` to lastNumber whose pattern file no name in
// the folder has (see lookUpName), or lastNumber + 1 when every one has. An
// error that says nothing of the name (a folder that may not be searched, a
// file in the folder's place) ends the search: false, with `failure` set.
bool findFreeNumber(const char* folder, uint32_t first, uint32_t& number, FileFailure& failure) {
    for (number = first; number <= lastNumber; ++number) {
        failure = lookUpName(patternPath(folder, number));
        if (failure != FILE_TAKEN) {
            return failure == FILE_NO_FAILURE;
        }
    }
    failure = FILE_NO_FAILURE;
    return true;
}

} // namespace

bool readPatternFile(const char* path, const Point& limit, Pattern& pattern, PatternError& error,
                     size_t maxBytes) {
    pattern.clear();
    error.clear();
    const PatternFormat format = patternFormatOf(path);
    if (format == PATTERN_UNKNOWN) {
        error.set(path, 0, "not a pattern file (.rle, .cells, .lif, .life or .sav)");
        return false;
    }
    InputFile file(path);
    if (!openPatternFile(file, path, maxBytes, error)) {
        return false;
    }
    const bool read = readPattern(file.stream(), format, path, limit, pattern, error);
    if (file.hasFailed()) {
        // Whatever was read before the failure is not the whole pattern.
        pattern.clear();
        error.set(path, 0, "could not be read");
        return false;
    }
    return read;
}

bool readPatternFileName(const char* path, size_t maxBytes, char* name, size_t size) {
    name[0] = '\0';
    InputFile file(path);
    PatternError error;
    if (!openPatternFile(file, path, 0, error)) {
        return false;
    }
    const bool named = readPatternName(file.stream(), patternFormatOf(path), maxBytes, name, size);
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
    error.set(path, 0, "could not be %s%s", opened ? "written" : "opened for writing",
              failure == FILE_FULL        ? ": disk full"
              : failure == FILE_READ_ONLY ? ": read-only"
                                          : "");
    return false;
}

PatternSaving saveLiveArea(const World& world, const char* folder, std::string& path,
                           PatternError& error) {
    error.clear();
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
    // The pattern names its file, so a number another process takes between
    // the search and the link costs a new write under the next one.
    FileFailure failure = FILE_NO_FAILURE;
    uint32_t number = 1;
    for (; findFreeNumber(folder, number, number, failure); ++number) {
        if (number > lastNumber) {
            error.set(folder, 0, "every name from pattern1.rle to pattern%u.rle is taken",
                      lastNumber);
            return PATTERN_NAMES_TAKEN;
        }
        path = patternPath(folder, number);
        const std::string::size_type nameStart = path.rfind('/') + 1;
        const std::string name = path.substr(nameStart, path.size() - nameStart - 4);
        if (!pattern.setName(name.data(), name.size())) {
            error.set(folder, 0, "not enough memory to save the pattern");
            return PATTERN_NOT_SAVED;
        }
        NewFile file(saveStem(folder));
        if (!file.open()) {
            error.set(path.c_str(), 0, "could not be opened for writing");
            return savingFailure(file.failure());
        }
        writeRle(file.stream(), pattern);
        if (file.commit(path)) {
            return PATTERN_SAVED;
        }
        if (file.failure() != FILE_TAKEN) {
            error.set(path.c_str(), 0, "could not be written");
            return savingFailure(file.failure());
        }
    }
    error.set(patternPath(folder, number).c_str(), 0, "could not be opened for writing");
    return savingFailure(failure);
}

void removePatternSaveLeftovers(const char* folder) {
    NewFile::removeLeftovers(saveStem(folder));
}
