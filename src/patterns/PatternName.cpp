// A pattern file's name, from its opening lines alone: what a list of
// patterns shows without reading every file whole.
#include "patterns/PatternFormat.h"
#include "patterns/PatternText.h"

#include <istream>
#include <string.h>

using namespace patterntext;

namespace {

// The opening bytes of a line that are kept; a name longer than that is cut,
// as every list cuts it anyway.
const size_t keptBytes = 256;

// The lines of a stream, at most `maxBytes` bytes of it, each as its first
// keptBytes bytes. A line end is "\n", "\r\n" or a lone "\r".
class OpeningLines {
public:
    OpeningLines(std::istream& in, size_t maxBytes)
        : buffer(in.rdbuf()), left(maxBytes), length(0), number(0) {}

    // The next line, or false at the end of the stream or of the bytes allowed.
    bool next() {
        length = 0;
        if (left == 0 || buffer == 0 || buffer->sgetc() == std::char_traits<char>::eof()) {
            return false;
        }
        ++number;
        while (left > 0) {
            const int c = buffer->sbumpc();
            --left;
            if (c == std::char_traits<char>::eof() || c == '\n') {
                break;
            }
            if (c == '\r') {
                if (left > 0 && buffer->sgetc() == '\n') {
                    buffer->sbumpc();
                    --left;
                }
                break;
            }
            if (length < keptBytes) {
                text[length++] = static_cast<char>(c);
            }
        }
        return true;
    }

    const char* begin() const { return text; }
    const char* end() const { return text + length; }
    // The line's number, from 1.
    uint32_t line() const { return number; }

private:
    std::streambuf* buffer;
    size_t left;
    char text[keptBytes];
    size_t length;
    uint32_t number;

    OpeningLines(const OpeningLines&);
    OpeningLines& operator=(const OpeningLines&);
};

// `name` (size bytes) given the cleaned text from `from` to `to`.
bool keepName(const char* from, const char* to, char* name, size_t size) {
    Pattern named;
    if (!named.setName(from, static_cast<size_t>(to - from)) || named.getName()[0] == '\0') {
        return false;
    }
    strncpy(name, named.getName(), size - 1);
    name[size - 1] = '\0';
    return true;
}

// The RLE's and Life 1.06's "#" lines before the cells; Life 1.06 begins
// with its own "#Life 1.06" line, which names nothing. Life 1.05, which
// shares Life 1.06's extensions, has no name: its "#N" is Conway's rule.
bool hashName(OpeningLines& lines, bool rle, char* name, size_t size) {
    while (lines.next()) {
        const char* p = lines.begin();
        if (!rle && lines.line() == 1) {
            const char* version = p;
            if (takeWord(version, lines.end(), "#life") && takeWord(version, lines.end(), "1.05")) {
                return false;
            }
        }
        if (rle) {
            skipBlanks(p, lines.end());
        }
        if (p == lines.end()) {
            continue;
        }
        if (*p != '#') {
            return false; // the header, or the first cell
        }
        if (p + 1 != lines.end() && p[1] == 'N' && (rle || lines.line() > 1)) {
            return keepName(p + 2, lines.end(), name, size);
        }
    }
    return false;
}

// The plaintext's "!" lines before the first row.
bool cellsName(OpeningLines& lines, char* name, size_t size) {
    while (lines.next()) {
        const char* p = lines.begin();
        if (p == lines.end()) {
            continue;
        }
        if (*p != '!') {
            return false; // the first row
        }
        ++p;
        while (p != lines.end() && Pattern::isSpace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        if (takeWord(p, lines.end(), "name:")) {
            return keepName(p, lines.end(), name, size);
        }
    }
    return false;
}

} // namespace

bool readPatternName(std::istream& in, PatternFormat format, size_t maxBytes, char* name,
                     size_t size) {
    name[0] = '\0';
    OpeningLines lines(in, maxBytes);
    switch (format) {
    case PATTERN_RLE:
        return hashName(lines, true, name, size);
    case PATTERN_LIFE_106:
        return hashName(lines, false, name, size);
    case PATTERN_CELLS:
        return cellsName(lines, name, size);
    case PATTERN_SAV:
    case PATTERN_LIFE_105:
    case PATTERN_MACROCELL:
    case PATTERN_UNKNOWN:
        break;
    }
    return false;
}
