/*
 * Collects the contents in a temporary file, which commit() finishes, links to its final name and
 * removes.
 */
#include "files/NewFile.h"

NewFile::NewFile(const std::string& stem) : temporary(stem), lastFailure(FILE_NO_FAILURE) {}

bool NewFile::open() {
    const bool created = temporary.create();
    lastFailure = temporary.failure();
    return created;
}

bool NewFile::commit(const std::string& path) {
    const bool named = temporary.finish() && temporary.linkTo(path);
    lastFailure = temporary.failure();
    // Needed after success too: the new link keeps the contents.
    temporary.remove();
    if (named) {
        syncFolder(folderOf(path));
    }
    return named;
}
