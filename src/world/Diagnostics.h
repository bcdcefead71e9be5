// Diagnostic lines, and the way out of the program after a fatal one.
//
// Every report is one line on standard error: "ERROR (<file>, Line <line>): "
// followed by the printf-style message and a newline. `file` is the reporting
// source file without its extension and `line` a fixed number that identifies
// the report; players and testers match these lines byte for byte.
//
// The message shows as one line whatever bytes it holds (a file name may hold
// any): see writeShown. A message is cut at 8191 bytes.
//
// Nothing here knows SDL or the launcher: the program installs its own way out
// (setExitHandler), so the world and its tools can report without them.
#ifndef LIFE_DIAGNOSTICS_H
#define LIFE_DIAGNOSTICS_H

#include <stdio.h>

#if defined(__GNUC__)
#define LIFE_PRINTF_FORMAT(formatIndex, firstArg)                                                  \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define LIFE_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Writes `text` to `out` as it should show on a terminal: printable ASCII and
// well-formed UTF-8 characters as they are, and every other byte as "\xHH"
// (two upper-case hex digits): control bytes (a line end, ESC, BEL), DEL, the
// C1 controls and bytes of no character, which could end the line, retitle
// or clear the terminal, or stand for a control byte on some.
void writeShown(FILE* out, const char* text);

// Writes one line to standard error: `prefix` (the program's name and ": ",
// say), `text` shown as writeShown shows it, and a newline.
void printShownLine(const char* prefix, const char* text);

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
