/*
 * Edits one line of typed text beside a copy of the pattern it will name. open() starts it, type()
 * changes it one code at a time, and shown() renders it.
 */
#include "desktop/NameLine.h"

#include "game/InputEvent.h"

namespace desktop {

namespace {

const char* const prompt = "Name: ";
const size_t promptLength = 6;

} // namespace

NameLine::NameLine() : opened(false), text(), saved() {}

bool NameLine::open(const Pattern& pattern) {
    text.clear();
    // assign's result decides the state, so a failed copy leaves the line closed.
    opened = saved.assign(pattern);
    return opened;
}

void NameLine::close() {
    opened = false;
    text.clear();
    saved.clear();
}

NameLine::Outcome NameLine::type(uint32_t code) {
    if (!opened) {
        return TYPING;
    }
    if (code == typedEnter) {
        // Only the flag falls: close() would also clear the text and pattern the caller is about
        // to save.
        opened = false;
        return ENTERED;
    }
    if (code == typedEscape) {
        close();
        return GIVEN_UP;
    }
    if (code == typedBackspace) {
        if (!text.empty()) {
            text.erase(text.size() - 1);
        }
    } else if (code >= ' ' && code <= '~' && text.size() < MAX_TYPED) {
        text += static_cast<char>(code);
    }
    return TYPING;
}

std::string NameLine::shown() const {
    // The prompt and the cursor stay; the text keeps its end.
    const size_t room = SHOWN_COLUMNS - promptLength - 1;
    // Room is 25 - 6 - 1 = 18 characters, so 20 typed ones lose their first 2.
    const size_t skipped = text.size() > room ? text.size() - room : 0;
    return prompt + text.substr(skipped) + "_";
}

} // namespace desktop
