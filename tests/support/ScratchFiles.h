// Files and folders for tests: a temporary folder made for one test and
// removed after it, and a file written or read whole, byte for byte. Every
// test and benchmark that works on disk uses these, so a test's folder is
// always fresh and never left behind.
#ifndef LIFE_TESTS_SCRATCH_FILES_H
#define LIFE_TESTS_SCRATCH_FILES_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace lifetest {

// A fresh, empty folder of its own under the system's temporary folder, made
// for one test and removed with everything in it when the object goes, the
// parts a test made read-only too. The working directory is left alone.
class TemporaryFolder {
public:
    // When no folder can be made the running test fails, and path() is "".
    TemporaryFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "life-test-XXXXXX").string();
        if (!error && mkdtemp(&pattern[0]) != 0) {
            folder = pattern;
        } else {
            ADD_FAILURE() << "could not make a temporary folder like " << pattern;
        }
    }
    ~TemporaryFolder() {
        if (folder.empty()) {
            return;
        }
        namespace fs = std::filesystem;
        // Folders need the owner's rights before what they hold can go;
        // each is granted them before the walk enters it.
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->symlink_status().type() == fs::file_type::directory) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
            }
        }
        fs::remove_all(folder, error);
        EXPECT_FALSE(error) << "could not remove " << folder << ": " << error.message();
    }

    // The folder's absolute path, without a trailing '/'.
    const std::string& path() const { return folder; }
    // The path of `name` (which may hold '/') inside the folder.
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    TemporaryFolder(const TemporaryFolder&);
    TemporaryFolder& operator=(const TemporaryFolder&);

    std::string folder;
};

// Makes the file at `path` hold exactly `bytes`, replacing what it held. A
// file that cannot be written whole fails the running test.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    EXPECT_FALSE(out.fail()) << "could not write " << path;
}

// The whole file, byte for byte, or "" when it cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lifetest

#endif
