// 64-bit file offsets on a 32-bit system too, defined before any system
// header: without them fstat fails with EOVERFLOW where the file
// system's numbers do not fit in 32 bits (a 32-bit program on a 64-bit kernel,
// or a file above 2 GB).
#define _FILE_OFFSET_BITS 64

#include "files/InputFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

InputFile::Input::Input() : fd(-1), failed(false) {
    setg(buffer, buffer, buffer);
}

int InputFile::Input::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (fd < 0 || failed) {
        return traits_type::eof();
    }
    ssize_t got = 0;
    do {
        got = read(fd, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        failed = got < 0;
        return traits_type::eof();
    }
    setg(buffer, buffer, buffer + got);
    return traits_type::to_int_type(*gptr());
}

std::streambuf::pos_type InputFile::Input::seekoff(off_type offset, std::ios_base::seekdir way,
                                                   std::ios_base::openmode) {
    if (fd < 0) {
        return pos_type(off_type(-1));
    }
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

std::streambuf::pos_type InputFile::Input::seekpos(pos_type position,
                                                   std::ios_base::openmode mode) {
    return seekoff(off_type(position), std::ios_base::beg, mode);
}

InputFile::InputFile(const std::string& filePath)
    : path(filePath), fd(-1), bytes(0), changed(0), input(), in(&input) {}

InputFile::~InputFile() {
    if (fd >= 0) {
        close(fd);
    }
}

InputFile::Opening InputFile::open() {
    if (fd >= 0) {
        return UNOPENABLE;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer, and some devices wait too. A regular file reads alike either way.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (opened < 0) {
        return errno == ENOENT ? MISSING : UNOPENABLE;
    }
    struct stat status;
    const bool known = fstat(opened, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        close(opened);
        return known ? NOT_REGULAR : UNOPENABLE;
    }
    fd = opened;
    bytes = static_cast<uint64_t>(status.st_size);
    changed = status.st_mtime;
    input.attach(fd);
    return OPENED;
}
