// 64-bit file offsets on a 32-bit system too, defined before any system
// header: without them readdir and stat fail with EOVERFLOW where the file
// system's numbers do not fit in 32 bits (a 32-bit program on a 64-bit kernel,
// or a file above 2 GB).
#define _FILE_OFFSET_BITS 64

#include "files/TemporaryFile.h"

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

// Names create() tries before it gives up: only names that are already taken
// (leftovers of an earlier process with this process's id) cost a try.
const unsigned maxAttempts = 100;

// The number in this process's next temporary file name, so that its writes
// never pick one name twice. The one piece of state here.
unsigned long nextNumber = 0;

// What comes between a stem and a temporary file's pid: ".new-".
const char* const temporaryMark = ".new-";

std::string baseNameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryName(const std::string& stem, unsigned long number) {
    std::ostringstream name;
    name << stem << temporaryMark << static_cast<long>(getpid()) << '-' << number;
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

// Whether `name` is that of a temporary file of the stem `baseName`: "<base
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

} // namespace

FileFailure fileFailureOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FILE_FULL;
    case EROFS:
    case EACCES:
    case EPERM:
        return FILE_READ_ONLY;
    case EEXIST:
        return FILE_TAKEN;
    default:
        return FILE_OTHER;
    }
}

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileFailure lookUpName(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) == 0) {
        return FILE_TAKEN;
    }
    return errno == ENOENT ? FILE_NO_FAILURE : fileFailureOf(errno);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

TemporaryFile::Output::Output() : fd(-1), failed(false), firstError(0) {
    setp(buffer, buffer + sizeof buffer);
}

int TemporaryFile::Output::overflow(int c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (c != traits_type::eof()) {
        *pptr() = static_cast<char>(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TemporaryFile::Output::sync() {
    return drain() ? 0 : -1;
}

bool TemporaryFile::Output::drain() {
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

TemporaryFile::TemporaryFile(const std::string& fileStem)
    : stem(fileStem), name(), fd(-1), lastFailure(FILE_NO_FAILURE), output(), out(&output) {}

TemporaryFile::~TemporaryFile() {
    remove();
}

bool TemporaryFile::create() {
    if (!name.empty()) {
        lastFailure = FILE_OTHER;
        return false;
    }
    // O_EXCL creates a new file or fails; it never opens what is there, and
    // never follows a link of that name.
    for (unsigned attempt = 0; fd < 0 && attempt < maxAttempts; ++attempt) {
        const std::string candidate = temporaryName(stem, nextNumber++);
        fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            name = candidate;
        } else if (errno != EEXIST) {
            break;
        }
    }
    lastFailure = fd >= 0 ? FILE_NO_FAILURE : fileFailureOf(errno);
    // A hundred names in a row taken is no failure the player can act on.
    lastFailure = lastFailure == FILE_TAKEN ? FILE_OTHER : lastFailure;
    output.attach(fd);
    return fd >= 0;
}

bool TemporaryFile::finish() {
    if (fd < 0) {
        lastFailure = FILE_OTHER;
        return false;
    }
    out.flush();
    // The first failure is the one the player hears of.
    lastFailure = FILE_NO_FAILURE;
    if (out.bad() || output.hasFailed()) {
        lastFailure = output.error() != 0 ? fileFailureOf(output.error()) : FILE_OTHER;
    }
    if (fsync(fd) != 0 && lastFailure == FILE_NO_FAILURE) {
        lastFailure = fileFailureOf(errno);
    }
    if (close(fd) != 0 && lastFailure == FILE_NO_FAILURE) {
        lastFailure = fileFailureOf(errno);
    }
    fd = -1;
    output.attach(-1);
    return lastFailure == FILE_NO_FAILURE;
}

bool TemporaryFile::renameTo(const std::string& path) {
    if (name.empty() || fd >= 0) {
        lastFailure = FILE_OTHER;
        return false;
    }
    // The rename only moves a name: it never writes into the file it
    // replaces and never follows a link.
    if (rename(name.c_str(), path.c_str()) != 0) {
        lastFailure = fileFailureOf(errno);
        return false;
    }
    name.clear();
    lastFailure = FILE_NO_FAILURE;
    return true;
}

bool TemporaryFile::linkTo(const std::string& path) {
    if (name.empty() || fd >= 0) {
        lastFailure = FILE_OTHER;
        return false;
    }
    if (link(name.c_str(), path.c_str()) == 0) {
        lastFailure = FILE_NO_FAILURE;
        return true;
    }
    // EPERM: a file system without hard links (FAT). Any other refusal is
    // the player's to hear of.
    if (errno != EPERM) {
        lastFailure = fileFailureOf(errno);
        return false;
    }
    const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (claim < 0) {
        lastFailure = fileFailureOf(errno);
        return false;
    }
    close(claim);
    if (!renameTo(path)) {
        unlink(path.c_str());
        return false;
    }
    return true;
}

void TemporaryFile::remove() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
        output.attach(-1);
    }
    if (!name.empty()) {
        unlink(name.c_str());
        name.clear();
    }
}

void TemporaryFile::removeLeftovers(const std::string& fileStem) {
    const std::string folder = folderOf(fileStem);
    const std::string baseName = baseNameOf(fileStem);
    DIR* entries = opendir(folder.c_str());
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
        const std::string found = folder + "/" + entry->d_name;
        struct stat status;
        if (lstat(found.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        if (writer == self || (kill(writer, 0) != 0 && errno == ESRCH)) {
            unlink(found.c_str());
        }
    }
    closedir(entries);
}
