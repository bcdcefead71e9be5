// 64-bit file offsets on a 32-bit system too, defined before any system
// header: without them readdir and stat fail with EOVERFLOW where the file
// system's numbers do not fit in 32 bits (a 32-bit program on a 64-bit kernel,
// or a file above 2 GB).
#define _FILE_OFFSET_BITS 64

#include "files/DurableFile.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sstream>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Names open() tries before it gives up: only names that are already taken
// (leftovers of an earlier process with this process's id) cost a try.
const unsigned maxAttempts = 100;

// The number in this process's next temporary file name, so that its writes
// never pick one name twice. The one piece of state here.
unsigned long nextNumber = 0;

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What comes between a file's name and a temporary file's pid: ".new-".
const char* const temporaryMark = ".new-";

std::string temporaryName(const std::string& path, unsigned long number) {
    std::ostringstream name;
    name << path << temporaryMark << static_cast<long>(getpid()) << '-' << number;
    return name.str();
}

// Whether text[first, last) is one or more decimal digits.
bool isDigits(const std::string& text, std::string::size_type first, std::string::size_type last) {
    if (first >= last) {
        return false;
    }
    for (std::string::size_type at = first; at < last; ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
    }
    return true;
}

// Whether `name` is that of a temporary file of the file `baseName`: "<base
// name>.new-<pid>-<n>", both numbers decimal, the pid from 1 to 999999999. Its
// pid then goes to `pid`.
bool isTemporaryName(const std::string& name, const std::string& baseName, pid_t& pid) {
    const std::string prefix = baseName + temporaryMark;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::string::size_type first = prefix.size();
    const std::string::size_type dash = name.find('-', first);
    if (dash == std::string::npos || dash - first > 9 || !isDigits(name, first, dash) ||
        !isDigits(name, dash + 1, name.size())) {
        return false;
    }
    long id = 0;
    for (std::string::size_type at = first; at < dash; ++at) {
        id = id * 10 + (name[at] - '0');
    }
    pid = static_cast<pid_t>(id);
    return id >= 1;
}

// What a failed call's errno tells the player.
DurableFile::Failure failureOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DurableFile::FULL;
    case EROFS:
    case EACCES:
    case EPERM:
        return DurableFile::READ_ONLY;
    default:
        return DurableFile::OTHER;
    }
}

// Whether the file at `path` may be replaced (NO_FAILURE), and else why not:
// it may when nothing is there (or a link that leads nowhere), or a file that
// is not a folder and may be written. Write permission is judged twice:
// access() for this process's user, and the mode bits for root too, whom
// access() lets write anything: a file nobody may write is one the player
// made read-only to keep it.
DurableFile::Failure replaceability(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? DurableFile::NO_FAILURE : failureOf(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return DurableFile::OTHER;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return DurableFile::READ_ONLY;
    }
    return access(path.c_str(), W_OK) == 0 ? DurableFile::NO_FAILURE : failureOf(errno);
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

DurableFile::Output::Output() : fd(-1), failed(false), firstError(0) {
    setp(buffer, buffer + sizeof buffer);
}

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
        const ssize_t written = write(fd, next, static_cast<size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (!failed) {
                firstError = written < 0 ? errno : 0;
            }
            failed = true;
            return false;
        }
        next += written;
    }
    setp(buffer, buffer + sizeof buffer);
    return true;
}

DurableFile::DurableFile(const std::string& filePath)
    : path(filePath), temporary(), folder(folderOf(filePath)), fd(-1), lastFailure(NO_FAILURE),
      output(), out(&output) {}

DurableFile::~DurableFile() {
    if (fd >= 0) {
        close(fd);
        unlink(temporary.c_str());
    }
}

bool DurableFile::open() {
    if (fd >= 0) {
        lastFailure = OTHER;
        return false;
    }
    lastFailure = replaceability(path);
    if (lastFailure != NO_FAILURE) {
        return false;
    }
    // O_EXCL creates a new file or fails; it never opens what is there, and
    // never follows a link of that name.
    for (unsigned attempt = 0; fd < 0 && attempt < maxAttempts; ++attempt) {
        temporary = temporaryName(path, nextNumber++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        lastFailure = failureOf(errno);
    }
    output.attach(fd);
    return fd >= 0;
}

bool DurableFile::commit() {
    if (fd < 0) {
        lastFailure = OTHER;
        return false;
    }
    out.flush();
    // The first failure is the one the player hears of.
    lastFailure = NO_FAILURE;
    if (out.bad() || output.hasFailed()) {
        lastFailure = output.error() != 0 ? failureOf(output.error()) : OTHER;
    }
    if (fsync(fd) != 0 && lastFailure == NO_FAILURE) {
        lastFailure = failureOf(errno);
    }
    if (close(fd) != 0 && lastFailure == NO_FAILURE) {
        lastFailure = failureOf(errno);
    }
    fd = -1;
    output.attach(-1);
    // The file may have become read-only while it was being written: checked
    // again, with nothing but the check between it and the rename. POSIX has no
    // rename that checks what it replaces, so a change in the instant between
    // the two calls can still be replaced; that instant gives another program
    // nothing it lacks: to change the file's name it needs write permission on
    // the folder, with which it can replace the file itself. The rename only
    // moves a name: it never writes into the file it replaces and never
    // follows a link, and what it moves is this write's own file.
    if (lastFailure == NO_FAILURE) {
        lastFailure = replaceability(path);
    }
    if (lastFailure == NO_FAILURE && rename(temporary.c_str(), path.c_str()) != 0) {
        lastFailure = failureOf(errno);
    }
    if (lastFailure != NO_FAILURE) {
        unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

void DurableFile::removeLeftovers(const std::string& filePath) {
    const std::string fileFolder = folderOf(filePath);
    const std::string baseName = baseNameOf(filePath);
    DIR* entries = opendir(fileFolder.c_str());
    if (entries == 0) {
        return;
    }
    const pid_t self = getpid();
    while (const dirent* entry = readdir(entries)) {
        pid_t writer = 0;
        if (!isTemporaryName(entry->d_name, baseName, writer)) {
            continue;
        }
        // lstat: a link is judged as itself, never by what it leads to; unlink
        // removes the name alone.
        const std::string name = fileFolder + "/" + entry->d_name;
        struct stat status;
        if (lstat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        if (writer == self || (kill(writer, 0) != 0 && errno == ESRCH)) {
            unlink(name.c_str());
        }
    }
    closedir(entries);
}
