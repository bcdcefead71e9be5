// Diagnostic lines and the way out of the program.
//
// Every report is one line on standard error: "ERROR (<file>, Line <line>): "
// followed by the printf-style message and a newline. `file` is the reporting
// source file without its extension and `line` a fixed number that identifies
// the report; players and testers match these lines byte for byte.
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

// Writes one diagnostic line, then leaves the program as exitToLauncher does,
// except that the desktop build ends with a failure status. Never returns.
void fatalError(const char* file, unsigned line, const char* format, ...) LIFE_PRINTF_FORMAT(3, 4);

// Shuts SDL down and leaves the program. Never returns.
//
// Handheld build: changes into the launcher's folder and replaces the process
// with the launcher (argument 0 is its own path). If the launcher cannot be
// started, one diagnostic line says so and the process ends with a failure
// status without touching SDL again.
// Desktop build (no launcher): ends the process with status 0.
void exitToLauncher();

#endif
