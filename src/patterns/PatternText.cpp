/*
 * Turns raw stream bytes into what text-format readers need, and writes the name and comment lines
 * back. Bytes pass from the byte source, which folds line ends and counts lines, into a reusable
 * line buffer, and from there a reader's base class moves names, comments and rules into the
 * pattern. Its helpers that refuse input set the error at the source's current line and return
 * false, so a caller can return their result directly. A read must end in finish(), which empties
 * a failed pattern or sizes a clipped one. The free functions below parse numbers and words
 * through a moving pointer and an end, needing no NUL.
 */
#include "patterns/PatternText.h"

#include "patterns/Capacity.h"
#include "patterns/Pattern.h"
#include "world/Rule.h"

#include <istream>
#include <ostream>
#include <stdio.h>
#include <string.h>

namespace patterntext {

// Works on the stream's buffer directly, so reading leaves the stream's own state flags as they
// were. A stream without a buffer reads as empty.
TextSource::TextSource(std::istream& in, uint32_t firstLine)
    : buffer(in.rdbuf()), line(firstLine), lineEnded(false) {}

int TextSource::next() {
    if (buffer == 0) {
        return END;
    }
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
        return END;
    }
    if (lineEnded) {
        ++line;
    }
    lineEnded = c == '\n' || c == '\r';
    if (c == '\r') {
        // Only looked at first: after a lone '\r' the following byte belongs to the next line and
        // must stay.
        if (buffer->sgetc() == '\n') {
            buffer->sbumpc();
        }
        return '\n';
    }
    return static_cast<unsigned char>(c);
}

int TextSource::peek() {
    if (buffer == 0) {
        return END;
    }
    const int c = buffer->sgetc();
    if (c == std::char_traits<char>::eof()) {
        return END;
    }
    return c == '\r' ? '\n' : static_cast<unsigned char>(c);
}

// An empty line and the end of input both give WHOLE with length 0; a caller that must tell them
// apart has to peek at the source first.
LineBuffer::Reading LineBuffer::readRestOfLine(TextSource& source) {
    length = 0;
    for (int c = source.next(); c != TextSource::END && c != '\n'; c = source.next()) {
        // Tested before storing, so a line of exactly 65536 bytes is still WHOLE and the 65537th
        // byte refuses it.
        if (length == MAX_BYTES) {
            return TOO_LONG;
        }
        if (!ensureCapacity(text, capacity, length, length + 1)) {
            return OUT_OF_MEMORY;
        }
        text[length++] = static_cast<char>(c);
    }
    return WHOLE;
}

TextReader::TextReader(std::istream& in, const char* source, const Point& limit, Pattern& pattern,
                       PatternError& error, Point* wholeSize, uint32_t firstLine)
    : text(in, firstLine), commentBytes(0), source(source), limit(clampLimit(limit)),
      pattern(pattern), error(error), wholeSize(wholeSize) {
    pattern.clear();
    error.clear();
    if (wholeSize != 0) {
        *wholeSize = Point(0, 0);
    }
}

// Writes through wholeSize unchecked: call it only while clipping() is true. Each side grows
// separately and never shrinks.
void TextReader::describe(uint32_t width, uint32_t height) {
    wholeSize->x = width > wholeSize->x ? width : wholeSize->x;
    wholeSize->y = height > wholeSize->y ? height : wholeSize->y;
}

bool TextReader::readLine() {
    switch (line.readRestOfLine(text)) {
    case LineBuffer::WHOLE:
        return true;
    case LineBuffer::TOO_LONG:
        error.set(source, text.getLine(), "line longer than %u bytes",
                  static_cast<unsigned>(LineBuffer::MAX_BYTES));
        return false;
    case LineBuffer::OUT_OF_MEMORY:
        break;
    }
    return outOfMemory();
}

bool TextReader::keepName(const char* name, size_t length) {
    return keep(Pattern::DESCRIPTION, name, length, true);
}

bool TextReader::keepComment(Pattern::CommentKind kind, const char* comment, size_t length) {
    return keep(kind, comment, length, false);
}

// The limits are subtracted rather than the lengths added, so a huge length cannot wrap past the
// test. The first text may take 65534 bytes, which with its two extra fills the budget exactly.
// The total only grows: a name given twice counts twice.
bool TextReader::keep(Pattern::CommentKind kind, const char* comment, size_t length, bool asName) {
    // Counted before the pattern trims the text: a bound, never less.
    if (length > MAX_COMMENT_BYTES - 2 || commentBytes > MAX_COMMENT_BYTES - 2 - length) {
        error.set(source, text.getLine(), "name and comments longer than %u bytes in all",
                  static_cast<unsigned>(MAX_COMMENT_BYTES));
        return false;
    }
    commentBytes += length + 2;
    const bool kept =
        asName ? pattern.setName(comment, length) : pattern.addComment(kind, comment, length);
    return kept || outOfMemory();
}

bool TextReader::outOfMemory() {
    error.set(source, text.getLine(), "not enough memory");
    return false;
}

bool TextReader::tooWide() {
    error.set(source, text.getLine(), "pattern is wider than %u cells", limit.x);
    // Marked besides the message, unlike the other refusals here, so that a caller can tell an
    // oversized pattern from a malformed one.
    error.markTooLarge();
    return false;
}

bool TextReader::tooTall() {
    error.set(source, text.getLine(), "pattern is taller than %u cells", limit.y);
    error.markTooLarge();
    return false;
}

bool TextReader::stray(int c) {
    char shown[16];
    describeByte(c, shown);
    error.set(source, text.getLine(), "stray %s", shown);
    return false;
}

bool TextReader::takeStoreAdding(CellStore::Adding adding) {
    switch (adding) {
    case CellStore::ADDED:
        return true;
    case CellStore::TOO_WIDE:
        return tooWide();
    case CellStore::TOO_TALL:
        return tooTall();
    case CellStore::NO_MEMORY:
        break;
    }
    return outOfMemory();
}

bool TextReader::readRule(const char* rule, size_t length, size_t shownLength) {
    // Spaces and tabs between the rule's parts are left out ("B3 / S23"); a
    // longer text than any rule is cut where Rule::parse sees it is too long.
    char ruleText[Rule::maxTextLength + 2];
    size_t copied = 0;
    for (size_t i = 0; i < length && copied < sizeof ruleText - 1; ++i) {
        if (!isBlank(static_cast<unsigned char>(rule[i]))) {
            ruleText[copied++] = rule[i];
        }
    }
    ruleText[copied] = '\0';
    // A NUL inside the rule would end it early: such a rule is no rule.
    Rule read;
    const Rule::Problem problem =
        memchr(rule, '\0', length) != 0 ? Rule::RULE_MALFORMED : Rule::parse(ruleText, read);
    if (problem != Rule::RULE_OK) {
        char shown[48];
        // Quotes the caller's text, blanks included, not the squeezed copy that was parsed.
        quote(rule, shownLength, shown, sizeof shown);
        error.set(source, text.getLine(), "rule \"%s\": %s", shown, Rule::describe(problem));
        return false;
    }
    pattern.setRule(read);
    return true;
}

bool TextReader::finish(bool read) {
    if (!read) {
        pattern.clear();
    } else if (clipping()) {
        // The whole pattern cut to the limit, margins and all, as the
        // pattern read without a limit would be cut.
        const Point kept = pattern.getSize();
        // Must come before the resize: it raises the whole size to at least what the pattern
        // already holds. With a limit of 100 x 100, a described 250 x 40 then leaves a pattern of
        // 100 x 40.
        describe(kept.x, kept.y);
        pattern.setSize(Point(wholeSize->x < limit.x ? wholeSize->x : limit.x,
                              wholeSize->y < limit.y ? wholeSize->y : limit.y));
    }
    return read;
}

namespace {

void writeLine(std::ostream& out, const char* prefix, const char* text) {
    const size_t length = strlen(prefix);
    const bool dropSpace = text[0] == '\0' && length > 0 && prefix[length - 1] == ' ';
    out.write(prefix, static_cast<std::streamsize>(dropSpace ? length - 1 : length));
    out << text << '\n';
}

} // namespace

void writeComments(std::ostream& out, const Pattern& pattern, const char* namePrefix,
                   const char* authorPrefix, const char* descriptionPrefix) {
    if (pattern.getName()[0] != '\0') {
        writeLine(out, namePrefix, pattern.getName());
    }
    for (uint32_t i = 0; i < pattern.getCommentCount(); ++i) {
        writeLine(out,
                  pattern.getCommentKind(i) == Pattern::AUTHOR ? authorPrefix : descriptionPrefix,
                  pattern.getComment(i));
    }
}

bool isBlank(int c) {
    return c == ' ' || c == '\t';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool readNumber(const char*& text, const char* end, uint32_t& value) {
    if (text == end || !isDigit(static_cast<unsigned char>(*text))) {
        return false;
    }
    uint32_t number = 0;
    for (; text != end && isDigit(static_cast<unsigned char>(*text)); ++text) {
        const uint32_t digit = static_cast<uint32_t>(*text - '0');
        // Tests before multiplying, so nothing wraps: 429496729 followed by 5 gives 4294967295,
        // followed by 6 it sticks at 0xffffffff. Later digits are still consumed.
        number = number > (0xffffffffu - digit) / 10 ? 0xffffffffu : number * 10 + digit;
    }
    value = number;
    return true;
}

bool readSignedNumber(const char*& text, const char* end, int32_t& value) {
    const bool negative = text != end && *text == '-';
    const char* p = text + (text != end && (*text == '-' || *text == '+') ? 1 : 0);
    uint32_t magnitude = 0;
    // The negative range reaches one further, to 2147483648. A number that readNumber capped
    // exceeds both bounds and is refused.
    if (!readNumber(p, end, magnitude) || magnitude > (negative ? 0x80000000u : 0x7fffffffu)) {
        return false;
    }
    // Negated as unsigned, since 2147483648 has no positive int32_t to negate.
    value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
    text = p;
    return true;
}

void skipBlanks(const char*& text, const char* end) {
    while (text != end && isBlank(static_cast<unsigned char>(*text))) {
        ++text;
    }
}

bool takeWord(const char*& text, const char* end, const char* word) {
    const char* p = text;
    skipBlanks(p, end);
    for (; *word != '\0'; ++word, ++p) {
        // The lower-case form of a capital, otherwise 0, which matches no letter of the word. What
        // follows the word is not checked, so "rule" is also taken from the front of "rules".
        const char c = p != end && *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : 0;
        if (p == end || (*p != *word && c != *word)) {
            return false;
        }
    }
    text = p;
    return true;
}

void quote(const char* text, size_t length, char* out, size_t size) {
    const size_t room = size - 1;
    const bool cut = length > room;
    // A cut text needs `size` of at least 4, or this wraps. With 48 bytes, a 60-byte text shows 44
    // bytes, the dots and the NUL.
    const size_t shown = cut ? room - 3 : length;
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out[i] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (cut) {
        memcpy(out + shown, "...", 3);
    }
    out[cut ? room : shown] = '\0';
}

void describeByte(int c, char* out) {
    if (c >= 0x20 && c < 0x7f) {
        // The longest result, 13 characters and the NUL, fits the 16 bytes callers provide.
        sprintf(out, "character '%c'", c);
    } else {
        sprintf(out, "byte 0x%02X", static_cast<unsigned>(c) & 0xffu);
    }
}

Point clampLimit(const Point& limit) {
    const uint32_t longest = Pattern::MAX_SIDE;
    return Point(limit.x < longest ? limit.x : longest, limit.y < longest ? limit.y : longest);
}

} // namespace patterntext
