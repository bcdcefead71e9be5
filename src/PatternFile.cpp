#include "PatternFile.h"

#include "PatternWorld.h"

#include <errno.h>
#include <fcntl.h>
#include <istream>
#include <sstream>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

const uint32_t lastNumber = 9999;

// Writes all of `text` to `fd` and has it on storage; false when any of it failed.
bool writeAll(int fd, const std::string& text) {
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return fsync(fd) == 0;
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

bool readPatternFile(const char* path, const Point& limit, Pattern& pattern, PatternError& error) {
    pattern.clear();
    error.clear();
    const PatternFormat format = patternFormatOf(path);
    if (format == PATTERN_UNKNOWN) {
        error.set(path, 0, "not a pattern file (.rle, .cells, .lif, .life or .sav)");
        return false;
    }
    const int fd = open(path, O_RDONLY);
    if (fd < 0) {
        error.set(path, 0, "could not be opened for reading");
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

bool saveLiveArea(const World& world, const char* folder, std::string& path, PatternError& error) {
    error.clear();
    Pattern pattern;
    if (!captureLiveArea(world, pattern)) {
        error.set(folder, 0, "not enough memory to save the pattern");
        return false;
    }
    if (pattern.getPopulation() == 0) {
        error.set(folder, 0, "no live cells to save");
        return false;
    }
    if (!nextFreePatternFile(folder, path)) {
        error.set(folder, 0, "every name from pattern1.rle to pattern%u.rle is taken", lastNumber);
        return false;
    }
    const std::string::size_type nameStart = path.rfind('/') + 1;
    const std::string name = path.substr(nameStart, path.size() - nameStart - 4);
    if (!pattern.setName(name.data(), name.size())) {
        error.set(folder, 0, "not enough memory to save the pattern");
        return false;
    }
    std::ostringstream text;
    writeRle(text, pattern);
    // A new file only: should another appear under that name meanwhile, it stays.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        error.set(path.c_str(), 0, "could not be opened for writing");
        return false;
    }
    bool written = writeAll(fd, text.str());
    written = close(fd) == 0 && written;
    if (!written) {
        unlink(path.c_str());
        error.set(path.c_str(), 0, "could not be written");
        return false;
    }
    syncFolderOf(path);
    return true;
}
