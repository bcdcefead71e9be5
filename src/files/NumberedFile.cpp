/*
 * Goes through the numbers from 1 up, and only a taken name, found by the look-up or by the
 * commit, leads to the next; any other outcome returns at once.
 */
#include "files/NumberedFile.h"

#include "files/NewFile.h"

NumberedWriting writeNumberedFile(NumberedSeries& series, const std::string& stem, uint32_t last,
                                  std::string& path, FileFailure& failure) {
    failure = FILE_NO_FAILURE;
    for (uint32_t number = 1; number <= last; ++number) {
        path = series.path(number);
        failure = lookUpName(path);
        if (failure == FILE_TAKEN) {
            continue;
        }
        if (failure != FILE_NO_FAILURE) {
            return NUMBERED_NOT_SEARCHED;
        }
        // Each pass has its own temporary file, so contents made for a lost name are written
        // afresh with the next number.
        NewFile file(stem);
        if (!file.open()) {
            failure = file.failure();
            return NUMBERED_NOT_OPENED;
        }
        if (!series.write(file.stream(), number)) {
            return NUMBERED_NOT_MADE; // the temporary file goes with `file`
        }
        if (file.commit(path)) {
            return NUMBERED_WRITTEN;
        }
        failure = file.failure();
        if (failure != FILE_TAKEN) {
            return NUMBERED_NOT_WRITTEN;
        }
    }
    // `failure` may still hold FILE_TAKEN from the last name.
    failure = FILE_NO_FAILURE;
    return NUMBERED_ALL_TAKEN;
}
