// A new file on storage whose file system has no hard links, as the
// handheld's FAT card: link() fails there with EPERM, and the name is claimed
// by an exclusive create instead, the file renamed over the claim. This
// binary's own link() stands in for such a file system.
#include "files/NewFile.h"
#include "support/ScratchFiles.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

int linkCalls = 0;

} // namespace

// Replaces the C library's link() for the whole binary, the file layer's
// calls included.
extern "C" int link(const char*, const char*) {
    ++linkCalls;
    errno = EPERM;
    return -1;
}

using lifetest::fileText;
using lifetest::writeFile;

TEST(NewFileWithoutLinks, TheNameIsClaimedThenTheWholeFileRenamedOverTheClaim) {
    const lifetest::TemporaryFolder scratch;
    const std::string folder = scratch.path();
    writeFile(folder + "/taken", "mine");
    writeFile(folder + "/victim", "keep");
    ASSERT_EQ(0, symlink("victim", (folder + "/link").c_str()));

    const struct {
        const char* name;
        bool written;
        std::string contents; // of the name afterwards
    } cases[] = {
        {"file", true, "new"},
        {"taken", false, "mine"},
        {"link", false, "keep"}, // what it leads to, untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int callsBefore = linkCalls;
        NewFile file(folder + "/stem");
        ASSERT_TRUE(file.open());
        file.stream() << "new";
        EXPECT_EQ(c.written, file.commit(folder + "/" + c.name));
        EXPECT_EQ(c.written ? FILE_NO_FAILURE : FILE_TAKEN, file.failure());
        EXPECT_EQ(callsBefore + 1, linkCalls) << "link() was tried first";
        EXPECT_EQ(c.contents, fileText(folder + "/" + c.name));
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ((std::set<std::string>{"file", "link", "taken", "victim"}), names);
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link"));
}
