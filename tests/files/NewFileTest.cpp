// Writing a file under a new name, in a scratch folder: the name appears only
// with the whole contents, nothing that has the name is ever replaced or
// followed, and nothing of a refused or failed write is left behind.
#include "files/NewFile.h"

#include "support/ScratchFiles.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using lifetest::fileText;
using lifetest::TemporaryFolder;
using lifetest::writeFile;

namespace {

class NewFileTest : public ::testing::Test {
protected:
    // The names in the folder; none when it is gone.
    std::set<std::string> names() const {
        std::set<std::string> found;
        std::error_code gone;
        for (const auto& entry : std::filesystem::directory_iterator(folder, gone)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    // Runs `write` in a child process that first calls `restrict`, and
    // returns the failure it met (FILE_NO_FAILURE for a success), or -1 when
    // the child did not end by itself.
    int inChild(void (*restrict)(const std::string& folder)) {
        const pid_t child = fork();
        if (child == 0) {
            restrict(folder);
            NewFile file(stem);
            const bool written = file.open() && (file.stream() << std::string(20000, 'x'),
                                                 file.commit(folder + "/file.txt"));
            _exit(written ? FILE_NO_FAILURE : file.failure());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TemporaryFolder scratch;
    const std::string folder = scratch.path();
    const std::string stem = scratch.file("new.txt");
};

} // namespace

TEST_F(NewFileTest, TheNameAppearsOnlyWithTheWholeFile) {
    NewFile file(stem);
    ASSERT_TRUE(file.open());
    file.stream() << std::string(10000, 'n'); // more than the buffer holds
    file.stream().flush();
    const std::set<std::string> writing = names();
    ASSERT_EQ(1u, writing.size());
    EXPECT_EQ(0u, writing.begin()->find("new.txt.new-" + std::to_string(getpid()) + "-"))
        << *writing.begin();
    ASSERT_TRUE(file.commit(folder + "/file.txt"));
    EXPECT_EQ(FILE_NO_FAILURE, file.failure());
    EXPECT_EQ(std::string(10000, 'n'), fileText(folder + "/file.txt"));
    EXPECT_EQ(std::set<std::string>{"file.txt"}, names());
    struct stat status;
    ASSERT_EQ(0, lstat((folder + "/file.txt").c_str(), &status));
    EXPECT_EQ(1u, status.st_nlink) << "the temporary name is gone";
}

// Whatever has the name already (a file, a link to a file or to nowhere, a
// folder, a FIFO) stays as it was: the write is refused as FILE_TAKEN, and
// nothing of it is left.
TEST_F(NewFileTest, ATakenNameIsNeverReplacedOrFollowed) {
    writeFile(folder + "/victim", "keep");
    const struct {
        const char* kind;
        std::string make;
    } takers[] = {
        {"file", "echo mine > taken"},
        {"link to a file", "ln -s victim taken"},
        {"link to nowhere", "ln -s nowhere taken"},
        {"folder", "mkdir taken"},
        {"FIFO", "mkfifo taken"},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.kind);
        ASSERT_EQ(0, std::system(("cd " + folder + " && rm -rf taken && " + taker.make).c_str()));
        const std::set<std::string> before = names();
        NewFile file(stem);
        ASSERT_TRUE(file.open());
        file.stream() << "new";
        EXPECT_FALSE(file.commit(folder + "/taken"));
        EXPECT_EQ(FILE_TAKEN, file.failure());
        EXPECT_EQ(before, names());
        EXPECT_EQ("keep", fileText(folder + "/victim"));
        if (taker.make.compare(0, 4, "echo") == 0) {
            EXPECT_EQ("mine\n", fileText(folder + "/taken"));
        }
    }
}

// A write that cannot be completed says why and leaves nothing: storage full
// (a file-size limit), a folder this user may not write, no folder at all.
TEST_F(NewFileTest, AFailedWriteSaysWhyAndLeavesNothing) {
    const struct {
        const char* name;
        void (*restrict)(const std::string& folder);
        int failure;
    } faults[] = {
        {"storage full",
         [](const std::string&) {
             signal(SIGXFSZ, SIG_IGN);
             const rlimit limit = {4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         FILE_FULL},
        {"folder not writable",
         [](const std::string& folder) {
             chmod(folder.c_str(), 0555);
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                 _exit(100);
             }
         },
         FILE_READ_ONLY},
        {"no folder", [](const std::string& folder) { rmdir(folder.c_str()); }, FILE_OTHER},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        ASSERT_EQ(0, std::system(("mkdir -p " + folder + " && chmod 755 " + folder).c_str()));
        EXPECT_EQ(fault.failure, inChild(fault.restrict));
        EXPECT_EQ(std::set<std::string>(), names());
    }
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755)); // for the scratch folder to remove
}

TEST_F(NewFileTest, AnAbandonedWriteLeavesNothing) {
    {
        NewFile file(stem);
        ASSERT_TRUE(file.open());
        file.stream() << std::string(20000, 'x');
    }
    NewFile unopened(stem);
    EXPECT_FALSE(unopened.commit(folder + "/file.txt"));
    EXPECT_EQ(std::set<std::string>(), names());
}
