// What the player reads about the keys and buttons, held to the two builds'
// tables (game/Bindings.h): the rules picture's rows and top bar
// (tools/PictureControls.h), the --help text and the README's tables. A key
// bound, renamed or moved to another button in a table fails here until
// every document says so.
//
// A document's row lists keys by their names in the table, or the build's
// word for all its directions ("arrows", "stick", and "Shift+arrows" for them
// with Shift held); prose beside them (the mouse, "closing the window") is
// let be. A picture row names the buttons it tells of, and shows exactly
// their named keys with the modifiers its keys are written with. The help
// and the README name no buttons: a row shows every named key, with those
// modifiers, of the buttons its keys give, so a key cannot be added to a
// button, or moved to another, behind their back. Each document shows every
// named key of its build.
#include "PictureControls.h"
#include "desktop/CommandLine.h"
#include "game/Bindings.h"

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A key with its modifier (Bindings.h): code * 4 + modifier.
typedef std::set<int> Codes;

int keyOf(const Binding& row) {
    return row.code * 4 + row.modifier;
}

// The modifiers the keys are written with.
std::set<int> modifiersOf(const Codes& codes) {
    std::set<int> modifiers;
    for (int code : codes) {
        modifiers.insert(code % 4);
    }
    return modifiers;
}

// Of `codes`, those written with one of `modifiers`.
Codes withModifiers(const Codes& codes, const std::set<int>& modifiers) {
    Codes kept;
    for (int code : codes) {
        if (modifiers.count(code % 4)) {
            kept.insert(code);
        }
    }
    return kept;
}

// A document's row: its words, and the buttons it tells of where it says.
struct Row {
    std::vector<std::string> words;
    std::vector<Button> buttons;
};

// One build's table, and how its documents write its keys.
class Table {
public:
    Table(const Binding* rows, unsigned count, const std::string& directionsWord)
        : rows(rows), count(count), directionsWord(directionsWord) {}

    // The named keys that give any of `buttons`; all named keys for none.
    Codes named(const std::vector<Button>& buttons) const {
        Codes codes;
        for (unsigned i = 0; i < count; ++i) {
            bool wanted = buttons.empty();
            for (Button b : buttons) {
                wanted = wanted || rows[i].button == b;
            }
            if (rows[i].name != nullptr && wanted) {
                codes.insert(keyOf(rows[i]));
            }
        }
        return codes;
    }
    // The buttons that `codes` give.
    std::vector<Button> buttonsOf(const Codes& codes) const {
        std::vector<Button> buttons;
        for (unsigned i = 0; i < count; ++i) {
            if (codes.count(keyOf(rows[i]))) {
                buttons.push_back(rows[i].button);
            }
        }
        return buttons;
    }
    // The keys `word` names; false when it names none.
    bool resolve(const std::string& word, Codes& codes) const {
        const bool shifted = word == "Shift+" + directionsWord;
        if (word == directionsWord || shifted) {
            std::vector<Button> all;
            for (int b = 0; b < DIRECTIONS_END; ++b) {
                all.push_back(Button(b));
            }
            const Codes directions = withModifiers(named(all), {shifted ? SHIFT : NO_MODIFIER});
            codes.insert(directions.begin(), directions.end());
            return !directions.empty();
        }
        bool found = false;
        for (unsigned i = 0; i < count; ++i) {
            if (rows[i].name != nullptr && word == rows[i].name) {
                codes.insert(keyOf(rows[i]));
                found = true;
            }
        }
        return found;
    }

private:
    const Binding* rows;
    unsigned count;
    std::string directionsWord;
};

Table desktopTable() {
    unsigned count = 0;
    const Binding* rows = keyBindings(count);
    return Table(rows, count, "arrows");
}

Table handheldTable() {
    unsigned count = 0;
    const Binding* rows = joystickBindings(count);
    return Table(rows, count, "stick");
}

// Checks `rows` of the document `what` against `table` (see the top);
// `prose` are words that name no key.
void expectRowsMatch(const Table& table, const std::vector<Row>& rows,
                     const std::set<std::string>& prose, const std::string& what) {
    Codes shown;
    for (const Row& row : rows) {
        std::string written;
        Codes codes;
        for (const std::string& word : row.words) {
            written += "'" + word + "' ";
            if (!prose.count(word)) {
                EXPECT_TRUE(table.resolve(word, codes)) << what << ": no key is named " << word;
            }
        }
        SCOPED_TRACE(what + ": the row of " + written);
        const std::set<int> modifiers = modifiersOf(codes);
        if (!row.buttons.empty()) {
            EXPECT_EQ(withModifiers(table.named(row.buttons), modifiers), codes)
                << "not the keys of its buttons";
        } else if (!codes.empty()) {
            EXPECT_EQ(withModifiers(table.named(table.buttonsOf(codes)), modifiers), codes)
                << "not every key of its keys' buttons";
        }
        shown.insert(codes.begin(), codes.end());
    }
    EXPECT_EQ(table.named({}), shown) << what << " leaves keys out";
}

// A key column split into its keys: "l, F1, h", "v + arrows", ". and ,",
// "R / L", "q, or closing the window"; "(held)" and other remarks in
// brackets dropped, the minus sign and backticks written plainly.
std::vector<std::string> keysIn(std::string column) {
    column = std::regex_replace(column, std::regex(" ?\\([^)]*\\)"), "");
    column = std::regex_replace(column, std::regex("`"), "");
    column = std::regex_replace(column, std::regex("\xE2\x88\x92"), "-");
    std::vector<std::string> keys;
    const std::regex separator(", or |, | and | \\+ | / ");
    for (std::sregex_token_iterator part(column.begin(), column.end(), separator, -1), end;
         part != end; ++part) {
        keys.push_back(*part);
    }
    return keys;
}

// The picture's rows, with its own words for keys as the table names them.
std::vector<Row> pictureRows(const Controls& controls) {
    std::vector<Row> rows;
    for (const std::vector<Control>* part : {&controls.play, &controls.menu, &controls.more,
                                             &controls.selecting, &controls.withSelection}) {
        for (const Control& control : *part) {
            Row row;
            for (const std::string& key : control.keys) {
                const std::map<std::string, std::string> signs = {
                    {"plus", "+"}, {"minus", "-"}, {"period", "."}, {"comma", ","}};
                if (key == "+" || key == ",") {
                    continue; // between keys
                }
                row.words.push_back(signs.count(key) ? signs.at(key) : key);
            }
            row.buttons = control.buttons;
            rows.push_back(row);
        }
    }
    return rows;
}

TEST(ControlsDocsTest, RulesPictureShowsEachRowsKeys) {
    const struct {
        const char* build;
        const Controls& controls;
        Table table;
    } builds[] = {
        {"desktop", desktopControls, desktopTable()},
        {"handheld", handheldControls, handheldTable()},
    };
    for (const auto& build : builds) {
        SCOPED_TRACE(build.build);
        expectRowsMatch(build.table, pictureRows(build.controls),
                        {"click", "drag", "wheel", "Shift+drag"}, "the rules pictures");
        // The top bar's keys for the menu and the rules are one of each's.
        Codes menuKey, rulesKey;
        ASSERT_TRUE(build.table.resolve(build.controls.menuKey, menuKey));
        ASSERT_TRUE(build.table.resolve(build.controls.rulesKey, rulesKey));
        EXPECT_TRUE(build.table.named({BUTTON_L}).count(*menuKey.begin()));
        EXPECT_TRUE(build.table.named({BUTTON_R}).count(*rulesKey.begin()));
    }
}

TEST(ControlsDocsTest, HelpTellsOfEveryKey) {
    // The rows of the sections on keys: two spaces, the keys, two or more
    // spaces, what they do; lines that go on from a row start further in.
    std::istringstream help(desktop::usage());
    std::vector<Row> rows;
    bool inKeys = false;
    const std::regex row("  (\\S.*?)  +\\S.*");
    std::smatch match;
    for (std::string line; std::getline(help, line);) {
        if (line.empty() || line.back() == ':') {
            inKeys =
                line.find("Keys") == 0 || line.find("Placing") == 0 || line.find("Selecting") == 0;
        } else if (inKeys && std::regex_match(line, match, row)) {
            rows.push_back(Row{keysIn(match[1]), {}});
        }
    }
    ASSERT_GT(rows.size(), 20u);
    expectRowsMatch(desktopTable(), rows, {}, "--help");
}

TEST(ControlsDocsTest, ReadmeTablesTellOfEveryKeyAndButton) {
    std::ifstream file(LIFE_TEST_README);
    ASSERT_TRUE(file.good()) << LIFE_TEST_README;
    // Tables headed "Key" are the desktop's, "Button" the handheld's; a
    // row's first cell holds its keys.
    std::vector<Row> keys, buttons;
    std::vector<Row>* table = nullptr;
    const std::regex row("\\| ([^|]+) \\|.*");
    std::smatch match;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("| Key |", 0) == 0) {
            table = &keys;
        } else if (line.rfind("| Button |", 0) == 0) {
            table = &buttons;
        } else if (line.rfind("|", 0) != 0) {
            table = nullptr;
        } else if (table != nullptr && line.rfind("|---", 0) != 0 &&
                   std::regex_match(line, match, row)) {
            table->push_back(Row{keysIn(match[1]), {}});
        }
    }
    ASSERT_GT(keys.size(), 15u);
    ASSERT_GT(buttons.size(), 10u);
    expectRowsMatch(desktopTable(), keys, {"closing the window"}, "the README's keys");
    expectRowsMatch(handheldTable(), buttons, {"pressing the stick"}, "the README's buttons");
}

} // namespace
