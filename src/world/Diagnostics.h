// Diagnostic lines, and the way out of the program after a fatal one.
//
// Every report is one line on standard error: "ERROR (<file>, Line <line>): "
// followed by the printf-style message and a newline. `file` is the reporting
// source file without its extension and `line` a fixed number that identifies
// the report; players and testers match these lines byte for byte.
//
// Nothing here knows SDL or the launcher: the program installs its own way out
// (setExitHandler), so the world and its tools can report without them.
#ifndef LIFE_DIAGNOSTICS_H
#define LIFE_DIAGNOSTICS_H

#if defined(__GNUC__)
#define LIFE_PRINTF_FORMAT(formatIndex, firstArg)                                                  \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define LIFE_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Writes one diagnostic line and returns.
void printError(const char* file, unsigned line, const char* format, ...) LIFE_PRINTF_FORMAT(3, 4);

// Writes one diagnostic line, then calls the installed way out with the status
// EXIT_FAILURE; with none installed, or if it returns, ends the process with
// exit(EXIT_FAILURE). Never returns.
void fatalError(const char* file, unsigned line, const char* format, ...) LIFE_PRINTF_FORMAT(3, 4);

// Installs the way out fatalError takes: a function that ends the program,
// given the exit status a plain exit would have. It replaces the one installed
// before; null restores the plain exit.
void setExitHandler(void (*handler)(int status));

#endif
