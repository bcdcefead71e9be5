/*
 * Works out which folders the game uses and prepares them: where its images and fonts lie, where
 * the player's saves and patterns go, and a first world for a free slot 1. The searches only read
 * the file system and give "" for none; makeFolder and putStarterWorld write to it, and return
 * false with a message on failure. The relative names "saves" and "patterns" count from the
 * working folder, so the answers depend on where the process stands.
 */
#include "desktop/Folders.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

bool isFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isReadable(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

// `relative` taken from `folder`, with each leading "../" taking away one
// name of the folder instead of staying in the path.
std::string joined(std::string folder, std::string relative) {
    // Works on the text alone: "/usr/local/bin" with "../share/life" drops "bin" and gives
    // "/usr/local/share/life". At "/" the loop stops, as no name is left to drop.
    while (relative.compare(0, 3, "../") == 0 && folder.size() > 1) {
        const std::string::size_type slash = folder.find_last_of('/');
        if (slash == std::string::npos) {
            break;
        }
        // Erasing from 1 keeps the slash of a folder directly under the root: "/bin" becomes "/",
        // not "".
        folder.erase(slash == 0 ? 1 : slash);
        relative.erase(0, 3);
    }
    return folder == "/" ? folder + relative : folder + "/" + relative;
}

// Reads errno, so it must run before a close() or unlink() can change it.
std::string failed(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + strerror(errno);
}

// Copies the open file `in` to the open file `out`; false on a failed read
// or write (errno says why).
bool copyFile(int in, int out) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take less than it is given: after 1000 of 4096 bytes the next call sends the
        // other 3096.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(out, buffer + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            written += put;
        }
    }
}

} // namespace

bool holdsGameFiles(const std::string& folder) {
    return isReadable(folder + "/img/MenuBackground.bmp") &&
           isReadable(folder + "/font/VeraMono.ttf");
}

std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    // readlink adds no terminating zero, so the length decides where the path ends.
    const std::string executable(path, static_cast<std::string::size_type>(length));
    const std::string::size_type slash = executable.find_last_of('/');
    if (slash == std::string::npos) {
        return "";
    }
    return slash == 0 ? "/" : executable.substr(0, slash);
}

std::string workingFolder() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != 0 ? path : "";
}

RuntimePlaces runtimePlaces(const std::string& working, const std::string& executable,
                            const std::string& installedData) {
    RuntimePlaces result;
    result.count = 0;
    const std::string candidates[RuntimePlaces::capacity] = {
        working, executable, executable.empty() ? "" : joined(executable, installedData)};
    for (unsigned i = 0; i < RuntimePlaces::capacity; ++i) {
        // An empty candidate counts as seen and is dropped, as is a repeat: started from the
        // executable's own folder, the list holds at most two places.
        bool seen = candidates[i].empty();
        for (unsigned j = 0; j < result.count; ++j) {
            seen = seen || result.places[j] == candidates[i];
        }
        if (!seen) {
            result.places[result.count++] = candidates[i];
        }
    }
    return result;
}

std::string findRuntimeFolder(const RuntimePlaces& places) {
    for (unsigned i = 0; i < places.count; ++i) {
        if (holdsGameFiles(places.places[i])) {
            return places.places[i];
        }
    }
    return "";
}

std::string listPlaces(const RuntimePlaces& places) {
    std::string list;
    for (unsigned i = 0; i < places.count; ++i) {
        if (i > 0) {
            list += i + 1 == places.count ? " and " : ", ";
        }
        list += "'" + places.places[i] + "'";
    }
    return list;
}

// The player's data folder for the game: $XDG_DATA_HOME/life, else
// ~/.local/share/life; "" when neither variable gives one.
std::string dataFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME counts as unset, as the XDG base directories have it.
    if (xdgDataHome != 0 && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/life";
    }
    if (home != 0 && home[0] == '/') {
        return std::string(home) + "/.local/share/life";
    }
    return "";
}

std::string savesFolder(const char* xdgDataHome, const char* home) {
    if (isFolder("saves")) {
        return "saves";
    }
    const std::string data = dataFolder(xdgDataHome, home);
    return data.empty() ? "" : data + "/saves";
}

PatternFolders patternFolders(const char* xdgDataHome, const char* home) {
    PatternFolders folders;
    // The same test as in savesFolder, so that saves and patterns stay side by side. Here
    // "patterns" is the player's own folder; without a local saves folder the same name is the
    // library instead.
    if (isFolder("saves")) {
        folders.own = "patterns";
        return folders;
    }
    const std::string data = dataFolder(xdgDataHome, home);
    folders.own = data.empty() ? "" : data + "/patterns";
    folders.library = "patterns";
    return folders;
}

bool makeFolder(const std::string& folder, std::string& error) {
    // Makes each parent in turn: "/a/b" gives "/a", then "/a/b". The search starts at 1 to pass
    // over a leading slash; in the last round slash is npos and substr takes the whole path.
    for (std::string::size_type slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST is accepted even where the name is a file; the isFolder test after the loop
        // settles that.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = failed("could not make the folder", part);
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    if (!isFolder(folder)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

bool putStarterWorld(const std::string& starter, const std::string& folder, std::string& error) {
    const std::string slot = folder + "/savegame1.sav";
    struct stat status;
    // lstat does not follow links, so even a link that leads nowhere counts as a taken slot.
    if (lstat(slot.c_str(), &status) == 0) {
        return true; // the player's own, or the starter world from before
    }
    const int in = open(starter.c_str(), O_RDONLY);
    if (in < 0) {
        error = failed("could not read the starter world", starter);
        return false;
    }
    // The copy gets a temporary name in the same folder, since link() cannot cross file systems;
    // slot 1 appears only once the copy is whole.
    const std::string pattern = folder + "/.savegame1-XXXXXX";
    char name[PATH_MAX];
    if (pattern.size() >= sizeof name) {
        error = "the folder '" + folder + "' has too long a name";
        close(in);
        return false;
    }
    strcpy(name, pattern.c_str());
    const int out = mkstemp(name);
    if (out < 0) {
        error = failed("could not write into", folder);
        close(in);
        return false;
    }
    std::string problem;
    // fsync comes before the link, so that the slot's name is not given to data still waiting to
    // be written.
    if (!copyFile(in, out) || fsync(out) != 0) {
        problem = failed("could not copy the starter world into", slot);
    }
    close(in);
    // close can report a late write error. It is called first in the test so that out is closed
    // either way, and an earlier problem is kept.
    if (close(out) != 0 && problem.empty()) {
        problem = failed("could not copy the starter world into", slot);
    }
    // A link never replaces a file: if the player's slot 1 appeared meanwhile,
    // it stays.
    if (problem.empty() && link(name, slot.c_str()) != 0 && errno != EEXIST) {
        problem = failed("could not put the starter world into", slot);
    }
    // Drops the temporary name on success and failure alike; after a link the data stays under the
    // slot's name.
    unlink(name);
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    return true;
}

} // namespace desktop
