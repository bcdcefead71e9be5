// What the readers and writers of the text formats share: bytes from a
// stream with their line numbers, a line of any length, the reader's common
// state and messages, the comment lines, numbers. It builds on Pattern, which knows nothing of it.
#ifndef LIFE_PATTERN_TEXT_H
#define LIFE_PATTERN_TEXT_H

#include "patterns/CellStore.h"
#include "patterns/Pattern.h"
#include "patterns/PatternFormat.h"
#include "world/Point.h"

#include <iosfwd>
#include <stddef.h>
#include <stdint.h>

namespace patterntext {

// A stream's bytes one at a time, each line end ("\n", "\r\n" or a lone
// "\r") as one '\n', counting lines from 1.
class TextSource {
public:
    enum { END = -1 };

    // `firstLine` is the number of the stream's first line: 2 for a reader
    // handed a stream whose first line another reader took.
    explicit TextSource(std::istream& in, uint32_t firstLine = 1);

    // The next byte (0..255), or END after the last.
    int next();
    // The byte next() will return, without taking it.
    int peek();
    // The line of the byte next() returned last (1 before the first).
    uint32_t getLine() const { return line; }

private:
    std::streambuf* buffer;
    uint32_t line;
    bool lineEnded; // the last byte returned was a line end

    TextSource(const TextSource&);
    TextSource& operator=(const TextSource&);
};

// A line of text of at most MAX_BYTES bytes, in memory from new
// (std::nothrow) as long as the line makes it.
class LineBuffer {
public:
    enum {
        // The longest line kept, in bytes: far beyond any header, cell line
        // or comment a pattern file has, so that only a damaged or hostile
        // file meets it.
        MAX_BYTES = 65536
    };
    enum Reading {
        WHOLE,        // the line is read
        TOO_LONG,     // the line is longer than MAX_BYTES
        OUT_OF_MEMORY // memory ran out first
    };

    LineBuffer() : text(0), length(0), capacity(0) {}
    ~LineBuffer() { delete[] text; }

    // Replaces the contents with the rest of the current line: every byte up
    // to the next line end, which is taken but not kept, or to the end of
    // input. Reads no further than MAX_BYTES + 1 bytes; unless WHOLE, the
    // contents are partial and the rest of the line is not read.
    Reading readRestOfLine(TextSource& source);

    const char* getText() const { return text; }
    size_t getLength() const { return length; }

private:
    char* text; // owned; not NUL-terminated
    size_t length;
    size_t capacity;

    LineBuffer(const LineBuffer&);
    LineBuffer& operator=(const LineBuffer&);
};

// What the readers of the text formats share: the input, a line buffer, and
// where the pattern and the message go. Building one empties both.
//
// Memory: besides the pattern's cells (see Pattern), a line of at most
// LineBuffer::MAX_BYTES and a name and comments of at most MAX_COMMENT_BYTES
// together, whatever the input holds; a longer line or more comments refuse
// the file.
class TextReader {
public:
    enum {
        // The most the name and the comments may take together: their bytes,
        // and two more for each comment line.
        MAX_COMMENT_BYTES = 65536
    };

protected:
    // `wholeSize` null: a live cell beyond `limit` refuses the input.
    // Otherwise the read clips: such cells are dropped, and `*wholeSize`
    // (set to 0 x 0 here) grows through describe() to the size the whole
    // input describes. `firstLine` as TextSource takes it.
    TextReader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
               PatternError& error, Point* wholeSize = 0, uint32_t firstLine = 1);
    ~TextReader() {}

    // Whether this read clips to the limit rather than refusing.
    bool clipping() const { return wholeSize != 0; }
    // A clipping read's input describes at least `width` x `height` cells.
    void describe(uint32_t width, uint32_t height);

    // Reads the rest of the current line into `line`; false, with the message
    // set, when it is longer than LineBuffer::MAX_BYTES or memory runs out.
    bool readLine();
    // Keeps `length` bytes of `text` as the pattern's name or one of its
    // comment lines; false, with the message set, when the comments would
    // take more than MAX_COMMENT_BYTES or memory runs out.
    bool keepName(const char* text, size_t length);
    bool keepComment(Pattern::CommentKind kind, const char* text, size_t length);

    // Each says what is wrong, at the current line, and returns false: memory
    // ran out; a live cell lies beyond the limit's width or height; the byte
    // `c` has no place there.
    bool outOfMemory();
    bool tooWide();
    bool tooTall();
    bool stray(int c);
    // True for CellStore::ADDED; otherwise says why the cell was not, as
    // above, and returns false.
    bool takeStoreAdding(CellStore::Adding adding);
    // Reads `length` bytes of `rule` as a Life-like rule (Rule::parse, the
    // spaces and tabs between its parts left out) and keeps it as the
    // pattern's rule. Otherwise says what is wrong with it, quoting
    // `shownLength` bytes from `rule`, at the current line, and returns
    // false. Every format's rule line goes through it.
    bool readRule(const char* rule, size_t length, size_t shownLength);
    // The end of every read: `read` again, with the pattern left empty when
    // it failed, and a clipping read's pattern the whole size cut to the
    // limit.
    bool finish(bool read);

    TextSource text;
    LineBuffer line;
    size_t commentBytes; // what the name and comments kept so far take
    const char* const source;
    const Point limit; // cut to Pattern::MAX_SIDE
    Pattern& pattern;
    PatternError& error;
    Point* const wholeSize; // null unless clipping; not owned

private:
    // keepName (`asName`) or keepComment.
    bool keep(Pattern::CommentKind kind, const char* text, size_t length, bool asName);

    TextReader(const TextReader&);
    TextReader& operator=(const TextReader&);
};

// Writes the name and the comment lines, each with its prefix ("#N ", ...);
// where the text is empty, the prefix's trailing space is left out.
void writeComments(std::ostream& out, const Pattern& pattern, const char* namePrefix,
                   const char* authorPrefix, const char* descriptionPrefix);

bool isBlank(int c); // ' ' or '\t'
bool isDigit(int c);

// Reads decimal digits at `text` (before `end`) and moves past them; values
// above 0xffffffff read as 0xffffffff. False, with nothing moved, where no
// digit stands.
bool readNumber(const char*& text, const char* end, uint32_t& value);
// Reads an optionally signed ('-' or '+') whole number in the 32-bit range
// and moves past it; false, with nothing moved, where none stands or it is
// out of range.
bool readSignedNumber(const char*& text, const char* end, int32_t& value);
// Moves `text` past spaces and tabs.
void skipBlanks(const char*& text, const char* end);
// Takes `word` (written in lower case) after any spaces and tabs, matching it
// in any case; false, with nothing moved, where it does not stand.
bool takeWord(const char*& text, const char* end, const char* word);

// Writes a short, printable form of `length` bytes of `text` to `out`
// (`size` bytes, NUL-terminated): other bytes as '?', and "..." where it is cut.
void quote(const char* text, size_t length, char* out, size_t size);

// Writes "'c'" for a printable byte or "byte 0xNN" for another into `out`
// (at least 16 bytes).
void describeByte(int c, char* out);

// `limit` with each side cut to Pattern::MAX_SIDE.
Point clampLimit(const Point& limit);

} // namespace patterntext

#endif
