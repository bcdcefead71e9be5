#include "world/Diagnostics.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

// The way out after a fatal report; null for a plain exit. The one setting
// here, made by the program once it knows how it must end.
void (*exitHandler)(int status) = 0;

// The length of the well-formed UTF-8 character at `text` that is no C1
// control (U+0080 to U+009F), or 0 where none stands.
size_t characterLength(const unsigned char* text) {
    const unsigned char lead = text[0];
    size_t length = 0;
    unsigned char least = 0x80, most = 0xbf; // the second byte's range
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        least = lead == 0xc2 ? 0xa0 : 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        least = lead == 0xe0 ? 0xa0 : 0x80;
        most = lead == 0xed ? 0x9f : 0xbf; // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        least = lead == 0xf0 ? 0x90 : 0x80;
        most = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text[1] < least || text[1] > most) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (text[i] < 0x80 || text[i] > 0xbf) {
            return 0;
        }
    }
    return length;
}

void writeLine(const char* file, unsigned line, const char* format, va_list args) {
    // Room for the longest path and more; a longer message is cut. One
    // buffer for the process: reports come one at a time.
    static char message[8192];
    if (vsnprintf(message, sizeof message, format, args) < 0) {
        message[0] = '\0';
    }
    char prefix[64];
    snprintf(prefix, sizeof prefix, "ERROR (%s, Line %u): ", file, line);
    printShownLine(prefix, message);
}

} // namespace

void writeShown(FILE* out, const char* text) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0) {
        const size_t length = *bytes >= 0x80 ? characterLength(bytes) : 1;
        if (length > 1 || (*bytes >= 0x20 && *bytes < 0x7f)) {
            fwrite(bytes, 1, length, out);
            bytes += length;
        } else {
            fprintf(out, "\\x%02X", static_cast<unsigned>(*bytes));
            ++bytes;
        }
    }
}

void printShownLine(const char* prefix, const char* text) {
    fputs(prefix, stderr);
    writeShown(stderr, text);
    fputc('\n', stderr);
}

void printError(const char* file, unsigned line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(file, line, format, args);
    va_end(args);
}

void fatalError(const char* file, unsigned line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(file, line, format, args);
    va_end(args);
    if (exitHandler != 0) {
        exitHandler(EXIT_FAILURE);
    }
    exit(EXIT_FAILURE);
}

void setExitHandler(void (*handler)(int status)) {
    exitHandler = handler;
}
