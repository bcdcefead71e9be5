/*
 * Replaces a file as a whole: output passes through a stream buffer into a temporary file beside
 * the target, which is then renamed over it. The order is open, write, commit; a failed write is
 * remembered until commit, which then drops the temporary and leaves the target as it was.
 */
#include "DurableFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

// "/a/b" gives "/a", "b" gives "." and "/b" gives "/", where the text before the slash would be
// empty.
std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in `folder` survive a power cut, where the system allows.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

DurableFile::Output::Output() : fd(-1), failed(false) {
    setp(buffer, buffer + sizeof buffer);
}

// Runs when the buffer is full; draining empties it, so c then fits. An end-of-file c asks for the
// drain alone.
int DurableFile::Output::overflow(int c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (c != traits_type::eof()) {
        *pptr() = static_cast<char>(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DurableFile::Output::sync() {
    return drain() ? 0 : -1;
}

bool DurableFile::Output::drain() {
    const char* next = pbase();
    while (next < pptr()) {
        // write may take fewer bytes than offered, so the loop goes on from the first byte not yet
        // taken.
        const ssize_t written = write(fd, next, static_cast<size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed = true;
            return false;
        }
        next += written;
    }
    setp(buffer, buffer + sizeof buffer);
    return true;
}

DurableFile::DurableFile(const std::string& filePath)
    : path(filePath), temporary(filePath + ".new"), folder(folderOf(filePath)), fd(-1), output(),
      out(&output) {}

DurableFile::~DurableFile() {
    // Still open means commit has not finished with the temporary, so it is discarded.
    if (fd >= 0) {
        close(fd);
        unlink(temporary.c_str());
    }
}

bool DurableFile::open() {
    // The rename would replace a file the player may not write (one made
    // read-only to keep it); such a file refuses as opening it for writing
    // would.
    const bool writable = access(path.c_str(), W_OK) == 0 || errno == ENOENT;
    fd = writable ? ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    output.attach(fd);
    return fd >= 0;
}

bool DurableFile::commit() {
    if (fd < 0) {
        return false;
    }
    out.flush();
    bool written = !out.bad() && !output.hasFailed();
    // The call stands before "&& written" so that it runs even after a failure; likewise close,
    // which must release the descriptor.
    written = fsync(fd) == 0 && written;
    written = close(fd) == 0 && written;
    fd = -1;
    output.attach(-1);
    // Renaming comes after fsync, so the target's name does not pass to contents that are not yet
    // stored.
    written = written && rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}
