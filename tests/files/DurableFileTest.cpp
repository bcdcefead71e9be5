// Replacing a file whole or not at all, in a scratch folder: the file keeps
// what it held until the new contents are committed, and nothing of an
// abandoned or refused write is left behind.
#include "files/DurableFile.h"

#include "support/ScratchFiles.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using lifetest::fileText;
using lifetest::TemporaryFolder;
using lifetest::writeFile;

namespace {

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::string temporaryName(pid_t pid, int number) {
    return "slot.sav.new-" + std::to_string(pid) + "-" + std::to_string(number);
}

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override { writeFile(path, std::string(10000, 'z')); }

    // The names in the folder but the file's own.
    std::set<std::string> others() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename() != "slot.sav") {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }

    TemporaryFolder scratch;
    const std::string folder = scratch.path();
    const std::string path = scratch.file("slot.sav"); // 10000 'z' as each test starts
};

} // namespace

TEST_F(DurableFileTest, CommitReplacesTheWholeFileOnlyThen) {
    DurableFile file(path);
    ASSERT_TRUE(file.open());
    file.stream() << "new";
    file.stream().flush();
    EXPECT_EQ(std::string(10000, 'z'), fileText(path));
    const std::set<std::string> temporary = others();
    ASSERT_EQ(1u, temporary.size());
    EXPECT_EQ("new", fileText(folder + "/" + *temporary.begin()));
    EXPECT_EQ(0u, temporary.begin()->find("slot.sav.new-" + std::to_string(getpid()) + "-"))
        << *temporary.begin();
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(FILE_NO_FAILURE, file.failure());
    EXPECT_EQ("new", fileText(path));
    EXPECT_EQ(std::set<std::string>(), others());
}

// The new file has the mode a player expects of a file the game writes: 0644
// less the umask, as an ordinary open() would make it.
TEST_F(DurableFileTest, NewFileHasTheModeOfAnOrdinaryFile) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {077, 0600}, {0, 0644}};
    const mode_t previous = umask(0);
    for (const auto& c : cases) {
        umask(c.umask);
        DurableFile file(path);
        ASSERT_TRUE(file.open());
        file.stream() << "new";
        ASSERT_TRUE(file.commit());
        struct stat status;
        ASSERT_EQ(0, stat(path.c_str(), &status));
        EXPECT_EQ(c.mode, status.st_mode & 07777) << "umask " << c.umask;
    }
    umask(previous);
}

// A file made read-only while the new contents were being written is not
// replaced, whoever runs the test: the check is made again right before the
// rename.
TEST_F(DurableFileTest, FileMadeReadOnlyDuringTheWriteIsKept) {
    DurableFile file(path);
    ASSERT_TRUE(file.open());
    file.stream() << "new";
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(FILE_READ_ONLY, file.failure());
    EXPECT_EQ(std::string(10000, 'z'), fileText(path));
    EXPECT_EQ(std::set<std::string>(), others());
}

// Names a write would pick that are taken already (by a leftover, a link, a
// FIFO or a folder) are skipped: nothing there is opened, followed, blocked on
// or removed.
TEST_F(DurableFileTest, TakenTemporaryNamesAreSkippedUntouched) {
    // The names this process's next writes would take: after a first write,
    // its number and the ones after it.
    DurableFile probe(path);
    ASSERT_TRUE(probe.open());
    const std::string first = *others().begin();
    const int number = std::stoi(first.substr(first.rfind('-') + 1));
    const std::string victim = folder + "/victim";
    writeFile(victim, "keep");
    const std::string takers[] = {
        "ln -s victim " + temporaryName(getpid(), number + 1),
        "mkfifo " + temporaryName(getpid(), number + 2),
        "mkdir " + temporaryName(getpid(), number + 3),
        "echo leftover > " + temporaryName(getpid(), number + 4),
    };
    for (const std::string& command : takers) {
        ASSERT_EQ(0, std::system(("cd " + folder + " && " + command).c_str()));
    }
    const std::set<std::string> before = others();

    DurableFile file(path);
    ASSERT_TRUE(file.open());
    file.stream() << "new";
    EXPECT_TRUE(file.commit());
    EXPECT_EQ("new", fileText(path));
    EXPECT_EQ("keep", fileText(victim));
    EXPECT_EQ(before, others());
}

// What killed writes left behind goes, when the process that wrote it is gone
// (or is this one); everything else stays, and no link is followed.
TEST_F(DurableFileTest, LeftoversOfWritesWhoseProcessIsGoneAreRemoved) {
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_EQ(gone, waitpid(gone, nullptr, 0));
    const pid_t alive = getppid();
    const std::string victim = folder + "/victim";
    writeFile(victim, "keep");
    const struct {
        std::string make;
        std::string name;
        bool removed;
    } entries[] = {
        {"echo x >", temporaryName(gone, 0), true},
        {"echo x >", temporaryName(gone, 123456789), true},
        {"echo x >", temporaryName(getpid(), 7), true},
        {"echo x >", temporaryName(alive, 0), false}, // its writer may still rename it
        {"ln -s victim", temporaryName(gone, 1), false},
        {"mkfifo", temporaryName(gone, 2), false},
        {"mkdir", temporaryName(gone, 3), false},
        {"echo x >", "slot.sav.new", false},
        {"echo x >", "slot.sav.new-" + std::to_string(gone), false},
        {"echo x >", "slot.sav.new-" + std::to_string(gone) + "-", false},
        {"echo x >", "slot.sav.new-" + std::to_string(gone) + "-1x", false},
        {"echo x >", "slot.sav.new-0-1", false},
        {"echo x >", "slot.sav.new--1-1", false},
        {"echo x >", "other.sav.new-" + std::to_string(gone) + "-0", false},
    };
    std::set<std::string> kept = {"victim"};
    for (const auto& entry : entries) {
        ASSERT_EQ(0,
                  std::system(("cd " + folder + " && " + entry.make + " " + entry.name).c_str()));
        if (!entry.removed) {
            kept.insert(entry.name);
        }
    }
    DurableFile::removeLeftovers(path);
    EXPECT_EQ(kept, others());
    EXPECT_EQ("keep", fileText(victim));
    EXPECT_EQ(std::string(10000, 'z'), fileText(path));
}

TEST_F(DurableFileTest, AnAbandonedWriteLeavesNothingBehind) {
    {
        DurableFile file(path);
        ASSERT_TRUE(file.open());
        file.stream() << std::string(20000, 'x'); // more than one buffer's worth
    }
    EXPECT_EQ(std::string(10000, 'z'), fileText(path));
    EXPECT_EQ(std::set<std::string>(), others());
}

TEST_F(DurableFileTest, WithoutItsFolderNothingIsWrittenOrCommitted) {
    const std::string lost = folder + "/no-such-folder/slot.sav";
    DurableFile file(lost);
    EXPECT_FALSE(file.open());
    EXPECT_EQ(FILE_OTHER, file.failure());
    file.stream() << "new";
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(FILE_OTHER, file.failure());
    EXPECT_FALSE(exists(lost));
}
