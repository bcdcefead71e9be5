/*
 * Turns rule text into two bit masks, one for births and one for survivals, where bit n stands for
 * n live neighbours, and turns the masks back into text. parse first sorts out the kinds of rule
 * it does not support, so that each gets its own message from describe, then finds the two parts
 * and hands their digits to readCounts. The named rules are kept as digits too and go through the
 * same reader whenever one is looked up or compared.
 */
#include "world/Rule.h"

#include <string.h>

namespace {

// The named rules, their counts written as digits.
struct NamedRule {
    const char* name;
    const char* births;
    // Empty when no count lets a cell survive, as in Seeds.
    const char* survivals;
};

// A position here is the index that nameAt and namedAt take. Each digit string must hold only 0 to
// 8 without repeats, because namedAt does not check what readCounts returns.
const NamedRule namedRules[] = {
    {"Life", "3", "23"},
    {"HighLife", "36", "23"},
    {"Day & Night", "3678", "34678"},
    {"Seeds", "2", ""},
    {"Life without Death", "3", "012345678"},
    {"2x2", "36", "125"},
    {"Maze", "3", "12345"},
    {"Morley", "368", "245"},
    {"Replicator", "1357", "1357"},
    {"Diamoeba", "35678", "5678"},
};

const size_t namedRuleCount = sizeof namedRules / sizeof namedRules[0];

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `upper` must be a capital: for 'B' the sum gives 'b', so either case matches.
bool isLetter(char c, char upper) {
    return c == upper || c == upper - 'A' + 'a';
}

// Reads the counts of one part, text[0..length), into `mask`: digits only,
// each once and at most 8.
Rule::Problem readCounts(const char* text, size_t length, uint32_t& mask) {
    mask = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!isDigit(text[i])) {
            // Letters after a digit name neighbourhood shapes: a
            // non-totalistic rule.
            return i > 0 && isLetter(text[i]) ? Rule::RULE_NON_TOTALISTIC : Rule::RULE_MALFORMED;
        }
        const unsigned count = static_cast<unsigned>(text[i] - '0');
        if (count > 8) {
            return Rule::RULE_DIGIT_ABOVE_8;
        }
        if ((mask & (1u << count)) != 0) {
            return Rule::RULE_REPEATED_DIGIT;
        }
        // "23" sets bit 2 and then bit 3, giving 4 + 8 = 12. An empty part skips the loop and
        // leaves the mask 0, which is a valid set of no counts.
        mask |= 1u << count;
    }
    return Rule::RULE_OK;
}

} // namespace

// `rule` is written only on RULE_OK, so a caller keeps its old rule when the text is refused. The
// length scan stops one past maxTextLength, enough to tell that a text is too long without reading
// it to its end.
Rule::Problem Rule::parse(const char* text, Rule& rule) {
    size_t length = 0;
    while (length <= maxTextLength && text[length] != '\0') {
        ++length;
    }
    if (length == 0) {
        return RULE_EMPTY;
    }
    if (length > maxTextLength) {
        return RULE_TOO_LONG;
    }
    if (isLetter(text[0], 'R') && length > 1 && isDigit(text[1]) &&
        memchr(text, ',', length) != 0) {
        return RULE_LARGER_THAN_LIFE;
    }
    // Tested before the digits are read: in "B2/S34H" readCounts would meet the H after a digit
    // and report a non-totalistic rule instead.
    if (isLetter(text[length - 1], 'H')) {
        return RULE_HEXAGONAL;
    }
    const char* const slash = static_cast<const char*>(memchr(text, '/', length));
    if (slash == 0) {
        return RULE_MALFORMED;
    }
    const char* const second = slash + 1;
    const size_t firstLength = static_cast<size_t>(slash - text);
    const size_t secondLength = length - firstLength - 1;
    if (memchr(second, '/', secondLength) != 0 || (secondLength > 0 && isLetter(second[0], 'G')) ||
        (firstLength > 0 && isLetter(text[0], 'G'))) {
        return RULE_GENERATIONS;
    }
    // "B.../S..." or "S.../B..." with letters; "survivals/births" without.
    const bool lettered = firstLength > 0 && !isDigit(text[0]);
    // Without letters the survivals come first: "23/3" survives on 2 and 3 and is born on 3.
    // Either part may be empty here, so "/2" is Seeds.
    const char* birthText = second;
    size_t birthLength = secondLength;
    const char* survivalText = text;
    size_t survivalLength = firstLength;
    if (lettered) {
        if (firstLength == 0 || secondLength == 0) {
            return RULE_MALFORMED;
        }
        const bool birthsFirst = isLetter(text[0], 'B') && isLetter(second[0], 'S');
        const bool survivalsFirst = isLetter(text[0], 'S') && isLetter(second[0], 'B');
        if (!birthsFirst && !survivalsFirst) {
            return RULE_MALFORMED;
        }
        // Each part drops its letter. For "B3/S23" the births are the 1 character after B and the
        // survivals the 2 after S; "S23/B3" gives the same with the parts exchanged.
        birthText = birthsFirst ? text + 1 : second + 1;
        birthLength = (birthsFirst ? firstLength : secondLength) - 1;
        survivalText = birthsFirst ? second + 1 : text + 1;
        survivalLength = (birthsFirst ? secondLength : firstLength) - 1;
    }
    uint32_t births = 0;
    uint32_t survivals = 0;
    Problem problem = readCounts(birthText, birthLength, births);
    if (problem == RULE_OK) {
        problem = readCounts(survivalText, survivalLength, survivals);
    }
    if (problem == RULE_OK) {
        rule = Rule(births, survivals);
    }
    return problem;
}

const char* Rule::describe(Problem problem) {
    switch (problem) {
    case RULE_OK:
        return "";
    case RULE_EMPTY:
        return "The rule is empty.";
    case RULE_TOO_LONG:
        return "The rule is too long.";
    case RULE_HEXAGONAL:
        return "Hexagonal rules are not supported.";
    case RULE_NON_TOTALISTIC:
        return "Non-totalistic rules are not supported.";
    case RULE_GENERATIONS:
        return "Generations rules are not supported.";
    case RULE_LARGER_THAN_LIFE:
        return "Larger than Life rules are not supported.";
    case RULE_REPEATED_DIGIT:
        return "The rule names a neighbour count twice.";
    case RULE_DIGIT_ABOVE_8:
        return "The rule names a neighbour count above 8.";
    case RULE_MALFORMED:
        break;
    }
    return "The rule is not written as B3/S23 or 23/3.";
}

// Digits come out in ascending order, whatever order they were typed in, so equal masks give equal
// text. The longest result takes 22 characters: three for B, the slash and S, nine digits twice,
// and the final null. textSize must be no less.
void Rule::write(char (&text)[textSize]) const {
    size_t at = 0;
    text[at++] = 'B';
    for (unsigned n = 0; n <= 8; ++n) {
        if ((births & (1u << n)) != 0) {
            text[at++] = static_cast<char>('0' + n);
        }
    }
    text[at++] = '/';
    text[at++] = 'S';
    for (unsigned n = 0; n <= 8; ++n) {
        if ((survivals & (1u << n)) != 0) {
            text[at++] = static_cast<char>('0' + n);
        }
    }
    text[at] = '\0';
}

size_t Rule::namedCount() {
    return namedRuleCount;
}

const char* Rule::nameAt(size_t index) {
    return index < namedRuleCount ? namedRules[index].name : 0;
}

Rule Rule::namedAt(size_t index) {
    if (index >= namedRuleCount) {
        return Rule();
    }
    const NamedRule& named = namedRules[index];
    uint32_t births = 0;
    uint32_t survivals = 0;
    readCounts(named.births, strlen(named.births), births);
    readCounts(named.survivals, strlen(named.survivals), survivals);
    return Rule(births, survivals);
}

// The match is exact, including case and spaces. When no name fits, `rule` is left as it was.
bool Rule::named(const char* name, Rule& rule) {
    for (size_t i = 0; i < namedRuleCount; ++i) {
        if (strcmp(name, namedRules[i].name) == 0) {
            rule = namedAt(i);
            return true;
        }
    }
    return false;
}

// Rebuilds each named rule and compares it with this one, so a rule typed as "23/3" is still found
// as Life. The result points into the static table and is not to be freed; null means the rule has
// no name.
const char* Rule::name() const {
    for (size_t i = 0; i < namedRuleCount; ++i) {
        if (namedAt(i) == *this) {
            return namedRules[i].name;
        }
    }
    return 0;
}
