// Replacing a file whole or not at all, in a scratch folder: the file keeps
// what it held until the new contents are committed, and nothing of an
// abandoned or refused write is left behind.
#include "DurableFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/life-durable-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/slot.sav";
        std::ofstream(path.c_str(), std::ios::binary) << std::string(10000, 'z');
    }
    void TearDown() override { ASSERT_EQ(0, std::system(("rm -rf " + folder).c_str())); }

    std::string folder;
    std::string path; // holds 10000 'z' at the start of each test
};

} // namespace

TEST_F(DurableFileTest, CommitReplacesTheWholeFileOnlyThen) {
    DurableFile file(path);
    ASSERT_TRUE(file.open());
    file.stream() << "new";
    file.stream().flush();
    EXPECT_EQ(std::string(10000, 'z'), fileText(path));
    EXPECT_EQ("new", fileText(path + ".new"));
    EXPECT_TRUE(file.commit());
    EXPECT_EQ("new", fileText(path));
    EXPECT_FALSE(exists(path + ".new"));
}

TEST_F(DurableFileTest, AnAbandonedWriteLeavesNothingBehind) {
    {
        DurableFile file(path);
        ASSERT_TRUE(file.open());
        file.stream() << std::string(20000, 'x'); // more than one buffer's worth
    }
    EXPECT_EQ(std::string(10000, 'z'), fileText(path));
    EXPECT_FALSE(exists(path + ".new"));
}

TEST_F(DurableFileTest, WithoutItsFolderNothingIsWrittenOrCommitted) {
    const std::string lost = folder + "/no-such-folder/slot.sav";
    DurableFile file(lost);
    EXPECT_FALSE(file.open());
    file.stream() << "new";
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(exists(lost));
    EXPECT_FALSE(exists(lost + ".new"));
}
