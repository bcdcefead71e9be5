// Writing under the first free name of a numbered series, in a scratch
// folder: taken names are passed over, the contents are made for the name
// they go under, and a series that cannot make its contents leaves nothing.
#include "files/NumberedFile.h"

#include "support/ScratchFiles.h"

#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

using lifetest::fileText;
using lifetest::TemporaryFolder;
using lifetest::writeFile;

namespace {

// "<folder>/note<n>.txt", each holding "note <n>"; making the contents of
// number `refused` fails.
class Notes : public NumberedSeries {
public:
    Notes(const std::string& folder, uint32_t refused) : folder(folder), refused(refused) {}
    std::string path(uint32_t number) const override {
        return folder + "/note" + std::to_string(number) + ".txt";
    }
    bool write(std::ostream& out, uint32_t number) override {
        out << "note " << number;
        return number != refused;
    }

private:
    const std::string folder;
    const uint32_t refused;
};

std::set<std::string> names(const std::string& folder) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

} // namespace

TEST(NumberedFile, WritesUnderTheFirstFreeNameAndLeavesNothingOfAFailure) {
    TemporaryFolder scratch;
    const std::string folder = scratch.path();
    const std::string stem = folder + "/note.txt";
    writeFile(folder + "/note1.txt", "the player's own");
    std::filesystem::create_directory(folder + "/note2.txt");

    Notes notes(folder, 4);
    std::string path;
    FileFailure failure = FILE_OTHER;
    ASSERT_EQ(writeNumberedFile(notes, stem, 5, path, failure), NUMBERED_WRITTEN);
    EXPECT_EQ(path, folder + "/note3.txt");
    EXPECT_EQ(failure, FILE_NO_FAILURE);
    EXPECT_EQ(fileText(path), "note 3");
    EXPECT_EQ(fileText(folder + "/note1.txt"), "the player's own");

    EXPECT_EQ(writeNumberedFile(notes, stem, 5, path, failure), NUMBERED_NOT_MADE);
    EXPECT_EQ(path, folder + "/note4.txt");
    EXPECT_EQ(names(folder), (std::set<std::string>{"note1.txt", "note2.txt", "note3.txt"}));

    Notes all(folder, 0);
    EXPECT_EQ(writeNumberedFile(all, stem, 3, path, failure), NUMBERED_ALL_TAKEN);
    EXPECT_EQ(writeNumberedFile(all, stem, 5, path, failure), NUMBERED_WRITTEN);
    EXPECT_EQ(path, folder + "/note4.txt");

    const std::string missing = folder + "/missing";
    Notes nowhere(missing, 0);
    EXPECT_EQ(writeNumberedFile(nowhere, missing + "/note.txt", 5, path, failure),
              NUMBERED_NOT_OPENED);
    EXPECT_EQ(path, missing + "/note1.txt");
}
