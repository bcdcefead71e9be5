// 64-bit file offsets on a 32-bit system too, defined before any system
// header: without them stat fails with EOVERFLOW where the file system's
// numbers do not fit in 32 bits (a 32-bit program on a 64-bit kernel, or a
// file above 2 GB).
#define _FILE_OFFSET_BITS 64

#include "files/DurableFile.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Whether the file at `path` may be replaced (FILE_NO_FAILURE), and else why
// not: it may when nothing is there (or a link that leads nowhere), or a file
// that is not a folder and may be written. Write permission is judged twice:
// access() for this process's user, and the mode bits for root too, whom
// access() lets write anything: a file nobody may write is one the player
// made read-only to keep it.
FileFailure replaceability(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? FILE_NO_FAILURE : fileFailureOf(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return FILE_OTHER;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return FILE_READ_ONLY;
    }
    return access(path.c_str(), W_OK) == 0 ? FILE_NO_FAILURE : fileFailureOf(errno);
}

} // namespace

DurableFile::DurableFile(const std::string& filePath)
    : path(filePath), temporary(filePath), lastFailure(FILE_NO_FAILURE) {}

bool DurableFile::fail(FileFailure failure) {
    temporary.remove();
    lastFailure = failure == FILE_TAKEN ? FILE_OTHER : failure;
    return false;
}

bool DurableFile::open() {
    const FileFailure refusal = replaceability(path);
    if (refusal != FILE_NO_FAILURE) {
        return fail(refusal);
    }
    if (!temporary.create()) {
        return fail(temporary.failure());
    }
    lastFailure = FILE_NO_FAILURE;
    return true;
}

bool DurableFile::commit() {
    if (!temporary.finish()) {
        return fail(temporary.failure());
    }
    // The file may have become read-only while it was being written: checked
    // again, with nothing but the check between it and the rename. POSIX has no
    // rename that checks what it replaces, so a change in the instant between
    // the two calls can still be replaced; that instant gives another program
    // nothing it lacks: to change the file's name it needs write permission on
    // the folder, with which it can replace the file itself.
    const FileFailure refusal = replaceability(path);
    if (refusal != FILE_NO_FAILURE) {
        return fail(refusal);
    }
    if (!temporary.renameTo(path)) {
        return fail(temporary.failure());
    }
    syncFolder(folderOf(path));
    lastFailure = FILE_NO_FAILURE;
    return true;
}
