#include "world/Diagnostics.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

// The way out after a fatal report; null for a plain exit. The one piece of
// state here, set by the program once it knows how it must end.
void (*exitHandler)(int status) = 0;

void writeLine(const char* file, unsigned line, const char* format, va_list args) {
    fprintf(stderr, "ERROR (%s, Line %u): ", file, line);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
}

} // namespace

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
