// Where the desktop game finds its files and keeps the player's worlds.
//
// The runtime folder holds the pictures (img/) and the font (font/). It is
// the working folder when that holds them, else the folder of the executable
// (a build tree), else the installed data folder beside it (an installed
// copy: share/life/ beside bin/).
//
// The save slots live in the runtime folder's own saves/ where it has one (the
// build tree stages it), else in the player's data folder:
// $XDG_DATA_HOME/life/saves, or ~/.local/share/life/saves when XDG_DATA_HOME
// is unset or not an absolute path. There the slots are made on the first
// start, with the starter world in slot 1.
//
// The patterns follow the saves: a runtime folder with its own saves/ keeps
// its patterns/ too, the library and the player's patterns in one; an
// installed copy lists the library it installed (the runtime folder's
// patterns/, never written) and the player's own patterns, kept beside the
// saves in the data folder's life/patterns.
#ifndef LIFE_DESKTOP_FOLDERS_H
#define LIFE_DESKTOP_FOLDERS_H

#include <string>

namespace desktop {

// The places the runtime folder is looked for, in order.
struct RuntimePlaces {
    enum { capacity = 3 };
    std::string places[capacity];
    unsigned count;
};

// Whether `folder` holds the game's files: its first picture and its font.
bool holdsGameFiles(const std::string& folder);

// The folder of the running program, from /proc/self/exe; "" when unknown.
std::string executableFolder();

// The working folder; "" when unknown.
std::string workingFolder();

// The working folder, then `executable` (the executable's folder) and
// `installedData` taken from it (a relative path such as "../share/life");
// the last two only when `executable` is known, and each place only once.
RuntimePlaces runtimePlaces(const std::string& working, const std::string& executable,
                            const std::string& installedData);

// The first place that holds the game's files; "" when none does.
std::string findRuntimeFolder(const RuntimePlaces& places);

// The places quoted for a message: "'a'", "'a' and 'b'", "'a', 'b' and 'c'".
std::string listPlaces(const RuntimePlaces& places);

// The save slots' folder, to be called in the runtime folder: "saves" when
// that holds a saves/ folder; else the player's data folder from the two
// variables' values (null when unset); "" when neither gives one.
std::string savesFolder(const char* xdgDataHome, const char* home);

// Where the game keeps the player's patterns and finds the library, to be
// called in the runtime folder, from the same variables as savesFolder: the
// player's folder (where saved patterns go), "" when neither variable gives
// one; and the library to list beside it, "" when that is the player's.
struct PatternFolders {
    std::string own;
    std::string library;
};
PatternFolders patternFolders(const char* xdgDataHome, const char* home);

// Makes `folder` and its missing parents (new ones readable by the player
// alone). False, with `error` saying why, when that fails or something other
// than a folder stands there.
bool makeFolder(const std::string& folder, std::string& error);

// Puts a copy of `starter` into `folder`'s slot 1 unless something is there
// already: the copy appears whole or not at all and never replaces a file.
// True when slot 1 holds a file afterwards; false, with `error` saying why,
// when the copy could not be made (nothing is left behind then).
bool putStarterWorld(const std::string& starter, const std::string& folder, std::string& error);

} // namespace desktop

#endif
