// 64-bit file offsets on a 32-bit system too, defined before any system
// header: without them fstat fails with EOVERFLOW where the file system's
// numbers do not fit in 32 bits.
#define _FILE_OFFSET_BITS 64

#include "patterns/PatternFile.h"

#include "patterns/PatternWorld.h"

#include <errno.h>
#include <fcntl.h>
#include <istream>
#include <sstream>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const uint32_t lastNumber = 9999;

// Writes all of `text` to `fd` and has it on storage; false when any of it
// failed, with errno saying why.
bool writeAll(int fd, const std::string& text) {
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? ENOSPC : errno;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return fsync(fd) == 0;
}

// What a failed call's errno tells the player.
PatternSaving savingFailure(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return PATTERN_FULL;
    case EROFS:
    case EACCES:
    case EPERM:
        return PATTERN_READ_ONLY;
    default:
        return PATTERN_NOT_SAVED;
    }
}

// Opens the file at `path` for reading without waiting on anything but the
// storage: a FIFO or a device would otherwise hold the open or the first
// read. Returns the descriptor of a regular file of at most `maxBytes` bytes
// (0: any size), or -1 with `error` set.
int openPatternFile(const char* path, size_t maxBytes, PatternError& error) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error.set(path, 0, "could not be opened for reading");
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error.set(path, 0, "could not be read");
        return -1;
    }
    if (maxBytes != 0 && status.st_size > static_cast<off_t>(maxBytes)) {
        close(fd);
        error.set(path, 0, "is larger than %lu bytes", static_cast<unsigned long>(maxBytes));
        return -1;
    }
    return fd;
}

// Has the folder's list of files on storage, so that a file just made in it
// survives a power cut; a folder that cannot be synced is left as it is.
void syncFolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// An input stream buffer over a file descriptor that remembers whether a
// read failed (a card pulled out, a folder opened as a file), so that the end
// of a file can be told from the end of what could be read. It can go back
// to the start, as reading a world file needs.
class FileInput : public std::streambuf {
public:
    explicit FileInput(int descriptor) : fd(descriptor), failed(false) {
        setg(buffer, buffer, buffer);
    }
    ~FileInput() {}

    bool hasFailed() const { return failed; }

protected:
    int_type underflow() {
        ssize_t got = -1;
        do {
            got = read(fd, buffer, sizeof buffer);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            failed = failed || got < 0;
            return traits_type::eof();
        }
        setg(buffer, buffer, buffer + got);
        return traits_type::to_int_type(buffer[0]);
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode) {
        if (way == std::ios_base::cur) {
            // The file stands past what is buffered and not yet taken.
            offset -= static_cast<off_type>(egptr() - gptr());
        }
        const off_t position = lseek(fd, static_cast<off_t>(offset),
                                     way == std::ios_base::beg   ? SEEK_SET
                                     : way == std::ios_base::cur ? SEEK_CUR
                                                                 : SEEK_END);
        setg(buffer, buffer, buffer);
        return position < 0 ? pos_type(off_type(-1)) : pos_type(static_cast<off_type>(position));
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode mode) {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }

private:
    int fd;
    bool failed;
    char buffer[4096];

    FileInput(const FileInput&);
    FileInput& operator=(const FileInput&);
};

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
    const int fd = openPatternFile(path, maxBytes, error);
    if (fd < 0) {
        return false;
    }
    FileInput input(fd);
    std::istream in(&input);
    const bool read = readPattern(in, format, path, limit, pattern, error);
    close(fd);
    if (input.hasFailed()) {
        // Whatever was read before the failure is not the whole pattern.
        pattern.clear();
        error.set(path, 0, "could not be read");
        return false;
    }
    return read;
}

bool readPatternFileName(const char* path, size_t maxBytes, char* name, size_t size) {
    name[0] = '\0';
    PatternError error;
    const int fd = openPatternFile(path, 0, error);
    if (fd < 0) {
        return false;
    }
    FileInput input(fd);
    std::istream in(&input);
    const bool named = readPatternName(in, patternFormatOf(path), maxBytes, name, size);
    close(fd);
    if (input.hasFailed()) {
        name[0] = '\0';
        return false;
    }
    return named;
}

bool replaceFile(const char* path, const std::string& text, PatternError& error) {
    error.clear();
    const std::string temporary = std::string(path) + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error.set(path, 0, "could not be opened for writing");
        return false;
    }
    bool written = writeAll(fd, text);
    written = close(fd) == 0 && written;
    written = written && rename(temporary.c_str(), path) == 0;
    if (!written) {
        unlink(temporary.c_str());
        error.set(path, 0, "could not be written");
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool nextFreePatternFile(const char* folder, std::string& path) {
    for (uint32_t number = 1; number <= lastNumber; ++number) {
        std::ostringstream name;
        name << folder << "/pattern" << number << ".rle";
        if (access(name.str().c_str(), F_OK) != 0 && errno == ENOENT) {
            path = name.str();
            return true;
        }
    }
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
    if (pattern.getPopulation() == 0) {
        error.set(folder, 0, "no live cells to save");
        return PATTERN_EMPTY;
    }
    if (!nextFreePatternFile(folder, path)) {
        error.set(folder, 0, "every name from pattern1.rle to pattern%u.rle is taken", lastNumber);
        return PATTERN_NAMES_TAKEN;
    }
    const std::string::size_type nameStart = path.rfind('/') + 1;
    const std::string name = path.substr(nameStart, path.size() - nameStart - 4);
    if (!pattern.setName(name.data(), name.size())) {
        error.set(folder, 0, "not enough memory to save the pattern");
        return PATTERN_NOT_SAVED;
    }
    std::ostringstream text;
    writeRle(text, pattern);
    // A new file only: should another appear under that name meanwhile, it stays.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        const PatternSaving failure = savingFailure(errno);
        error.set(path.c_str(), 0, "could not be opened for writing");
        return failure;
    }
    // The first failure is the one the player hears of.
    int failedWith = writeAll(fd, text.str()) ? 0 : errno;
    if (close(fd) != 0 && failedWith == 0) {
        failedWith = errno;
    }
    if (failedWith != 0) {
        const PatternSaving failure = savingFailure(failedWith);
        unlink(path.c_str());
        error.set(path.c_str(), 0, "could not be written");
        return failure;
    }
    syncFolderOf(path);
    return PATTERN_SAVED;
}
