// The diagnostics for the ARM measurement build (bench/qemu-arm-step.sh),
// which has no SDL to link against: the same lines, and leaving just ends.
#include "Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

void vreport(const char* file, unsigned line, const char* format, va_list arguments) {
    std::fprintf(stderr, "ERROR (%s, Line %u): ", file, line);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
}

} // namespace

void printError(const char* file, unsigned line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vreport(file, line, format, arguments);
    va_end(arguments);
}

void fatalError(const char* file, unsigned line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vreport(file, line, format, arguments);
    va_end(arguments);
    std::exit(1);
}

void exitToLauncher() {
    std::exit(0);
}
