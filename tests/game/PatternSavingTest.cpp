// Saving the world's live area as a new pattern file, as the game does it, when
// things go wrong: a save killed at any moment, two copies of the game saving
// at once, and a patterns folder that cannot be written. Whatever happens, a
// pattern file the Patterns page lists is whole, and no save replaces another.
#include "patterns/PatternFile.h"
#include "patterns/PatternList.h"
#include "patterns/PatternWorld.h"
#include "support/ChildProcesses.h"
#include "support/GameFixture.h"

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace lifetest;

namespace {

class PatternSavingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(0, mkdir("patterns", 0755));
        startQuietly();
        game->randomSoup(); // some tens of kilobytes of RLE: a kill lands mid-write
        ASSERT_TRUE(captureLiveArea(view().getWorld(), soup));
    }

    // The names in patterns/.
    static std::set<std::string> patternsFolder() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("patterns")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Whether every file the Patterns page lists holds the soup, whole.
    ::testing::AssertionResult everyListedFileIsTheWholeSoup() const {
        PatternList list;
        if (!list.read("patterns", "")) {
            return ::testing::AssertionFailure() << "no memory for the list";
        }
        for (uint32_t i = 0; i < list.size(); ++i) {
            Pattern read;
            PatternError error;
            if (!readPatternFile(list.path(i).c_str(), Point(300, 250), read, error)) {
                return ::testing::AssertionFailure() << error.getMessage();
            }
            bool same =
                read.getSize() == soup.getSize() && read.getPopulation() == soup.getPopulation();
            for (uint32_t cell = 0; same && cell < soup.getPopulation(); ++cell) {
                same = read.getCell(cell) == soup.getCell(cell);
            }
            if (!same) {
                return ::testing::AssertionFailure()
                       << list.fileName(i) << " holds " << read.getPopulation() << " cells of "
                       << soup.getPopulation();
            }
        }
        return ::testing::AssertionSuccess();
    }

    Pattern soup; // the world's live area
};

// Whether every name is that of a saved pattern, pattern<n>.rle.
bool onlySavedPatterns(const std::set<std::string>& names) {
    const std::regex saved("pattern[1-9][0-9]*\\.rle");
    for (const std::string& name : names) {
        if (!std::regex_match(name, saved)) {
            return false;
        }
    }
    return true;
}

} // namespace

// A save killed at any moment leaves whole pattern files only: what it was
// writing is a temporary file, which the page does not list and the next
// start removes. Written in place, a killed save once left empty and
// cut-short files, listed, one of them read as a smaller pattern. Half the
// kills come the moment the save's file has its name; the others at a random
// moment of the save.
TEST_F(PatternSavingTest, KilledSavesLeaveNothingThePageListsButWholePatterns) {
    std::mt19937 random(21);
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE(kill);
        int saving[2];
        ASSERT_EQ(0, pipe(saving));
        const pid_t child = fork();
        if (child == 0) {
            close(saving[0]);
            dup2(open("/dev/null", O_WRONLY), 2);
            for (;;) {
                // 'b' as a save begins, 's' when it is done.
                if (write(saving[1], "b", 1) != 1 || !game->savePattern() ||
                    write(saving[1], "s", 1) != 1) {
                    _exit(1);
                }
            }
        }
        close(saving[1]);
        // Into a save, after a few whole ones.
        char line = 0;
        size_t done = 0;
        for (unsigned begun = 1 + random() % 3; begun > 0;) {
            ASSERT_EQ(1, read(saving[0], &line, 1)) << "the saving child ended";
            begun -= line == 'b' ? 1 : 0;
            done += line == 's' ? 1 : 0;
        }
        if (kill % 2 == 0) {
            const std::string next = "patterns/pattern" + std::to_string(done + 1) + ".rle";
            struct stat status;
            while (lstat(next.c_str(), &status) != 0) {
                ASSERT_EQ(0, waitpid(child, nullptr, WNOHANG)) << "the saving child ended";
            }
        } else {
            usleep(random() % 3000);
        }
        ::kill(child, SIGKILL);
        ASSERT_EQ(child, waitpid(child, nullptr, 0));
        while (read(saving[0], &line, 1) == 1) { // the saves done meanwhile
            done += line == 's' ? 1 : 0;
        }
        close(saving[0]);

        EXPECT_TRUE(everyListedFileIsTheWholeSoup());
        ::testing::internal::CaptureStderr(); // slot 1 is empty
        game->start();
        ::testing::internal::GetCapturedStderr();
        const std::set<std::string> names = patternsFolder();
        EXPECT_TRUE(onlySavedPatterns(names)) << "the start left what the killed save wrote";
        // The saves done, and the one killed if it had its name already.
        EXPECT_GE(names.size(), done);
        EXPECT_LE(names.size(), done + 1);
        ASSERT_EQ(0, system("rm -f patterns/*"));
    }
}

// Two copies of the game saving patterns at the same moment each get a
// number of their own, and every save succeeds. A number taken between one
// copy's search and its exclusive create once failed the save ("Pattern not
// saved") instead of passing to the next number.
TEST_F(PatternSavingTest, TwoCopiesSavingAtOnceEachTakeTheNextFreeNumber) {
    const int savesEach = 5;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        runTogether(
            2, [](int) { return true; },
            [&](int) {
                bool ok = true;
                for (int save = 0; save < savesEach; ++save) {
                    ok = game->savePattern() && ok;
                }
                return ok;
            });
        std::set<std::string> expected;
        for (int number = 1; number <= 2 * savesEach; ++number) {
            expected.insert("pattern" + std::to_string(number) + ".rle");
        }
        EXPECT_EQ(expected, patternsFolder());
        EXPECT_TRUE(everyListedFileIsTheWholeSoup());
        ASSERT_EQ(0, system("rm -f patterns/*"));
    }
}

// A patterns folder that cannot be searched or is no folder ends the search
// for a free name at once with what is wrong, where every one of the 9,999
// names was once tried and the player told "Every pattern name taken".
TEST_F(PatternSavingTest, AnUnusablePatternsFolderSaysWhatIsWrongAtOnce) {
    const struct {
        const char* name;
        void (*make)();
        bool asAnotherUser; // root may search any folder
        const char* message;
        const char* line;
    } cases[] = {
        {"a file in the folder's place",
         [] {
             rmdir("patterns");
             writeFile("patterns", "a file");
         },
         false, "Pattern not saved",
         "ERROR (Game, Line 390): patterns/pattern1.rle: could not be opened for writing\n"},
        {"a folder nobody may search", [] { chmod("patterns", 0); }, true, "Not saved: read-only",
         "ERROR (Game, Line 390): patterns/pattern1.rle: could not be opened for writing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, system("chmod 755 patterns 2>/dev/null; rm -rf patterns && mkdir patterns"));
        c.make();
        const std::string errFile = folder.path() + "/err";
        const ChildReport report = inChild(
            [&] {
                if (c.asAnotherUser && geteuid() == 0 &&
                    (setgid(65534) != 0 || setuid(65534) != 0)) {
                    return std::string("still root");
                }
                return game->savePattern() ? std::string("saved") : game->message();
            },
            errFile);
        EXPECT_EQ(c.message, report.told);
        EXPECT_EQ(c.line, fileText(errFile));
    }
    chmod("patterns", 0755);
}
