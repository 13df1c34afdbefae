// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <string>
#include <vector>

#include "CTempFolder.h"

#include "Fifo.h"
#include "HugeFile.h"
#include "platform/RegularFile.h"

namespace {

// Checks opening and reading of regular files through CRegularFile and ReadSmallRegularFile, using
// real files, symbolic links, a FIFO and device nodes. The fixture gives each test a temporary
// folder; Write fills it and returns the path that goes to the code under test. The tests cover
// reopening and rewinding, the refusal of other kinds of path without blocking, and the size limit
// of the small-file reader.
class RegularFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& strName, const std::string& content) {
        return m_dir.Write(strName, content);
    }

    CTempFolder m_dir;
};

TEST_F(RegularFileTest, OpensRegularFilesAndLinksToThem) {
    const std::string strFile = Write("file", "content");
    const std::string strLink = m_dir.FilePath("link");
    std::filesystem::create_symlink(strFile, strLink);
    for (const std::string& strPath : {strFile, strLink}) {
        CRegularFile file;
        ASSERT_TRUE(file.Open(strPath)) << strPath;
        // Zeroed and longer than the seven bytes read, so a terminator stays behind them and the
        // std::string built from it ends in the right place.
        char acContent[16] = {};
        EXPECT_EQ(file.Read(acContent, sizeof acContent), 7);
        EXPECT_EQ(std::string(acContent), "content");
    }
}

TEST_F(RegularFileTest, OpensAgainTheFileAskedFor) {
    CRegularFile file;
    ASSERT_TRUE(file.Open(Write("first", "1")));
    // The same object is opened a second time with no close between; size and content must then be
    // those of the second file.
    ASSERT_TRUE(file.Open(Write("second", "22")));
    EXPECT_EQ(file.Size(), 2);
    char acContent[4] = {};
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 2);
    EXPECT_EQ(std::string(acContent), "22");
    EXPECT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(acContent, 1), 1);
    // Four bytes are asked for but one is left of the two, so the count is 1; the next read, at
    // the end, gives 0.
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 1);
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 0);
}

TEST_F(RegularFileTest, RefusesEverythingElseWithoutBlocking) {
    const std::string strFifo = MakeFifo(m_dir.FilePath("fifo"));
    ASSERT_FALSE(strFifo.empty());
    const std::string strLinkToFifo = m_dir.FilePath("link-to-fifo");
    std::filesystem::create_symlink(strFifo, strLinkToFifo);
    const std::string strDangling = m_dir.FilePath("dangling");
    std::filesystem::create_symlink(m_dir.FilePath("nothing"), strDangling);
    const std::string paths[] = {strFifo,        strLinkToFifo, strDangling,
                                 m_dir.Path(),   "/dev/zero",   "/dev/null",
                                 "/dev/urandom", std::string(), m_dir.FilePath("missing")};
    for (const std::string& strPath : paths) {
        // Starts as true, so that a run which never stores an answer fails the check below too.
        bool bOpened = true;
        // Opening a FIFO for reading normally waits for a writer, so that the call returns at all
        // is checked apart from its answer.
        EXPECT_TRUE(ReturnsWithoutAWriter(strFifo, [&] {
            CRegularFile file;
            bOpened = file.Open(strPath);
        })) << strPath;
        EXPECT_FALSE(bOpened) << strPath;
    }
}

TEST_F(RegularFileTest, ReadsASmallFileWholeAndRefusesABiggerOne) {
    const std::vector<uint8_t> four = {'f', 'o', 'u', 'r'};
    EXPECT_EQ(ReadSmallRegularFile(Write("empty", "")), std::vector<uint8_t>());
    EXPECT_EQ(ReadSmallRegularFile(Write("four", "four"), 4), four);
    // Five bytes against a limit of 4 give no value at all, not the first four; the four bytes
    // above sit exactly on the limit and pass.
    EXPECT_EQ(ReadSmallRegularFile(Write("five", "fives"), 4), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile("/dev/zero"), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile(m_dir.FilePath("missing")), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile("/proc/self/mem"), std::nullopt);
}

// A list or a text file as big as a disk image is refused by its size, not read.
TEST_F(RegularFileTest, RefusesAHugeSparseFile) {
    const std::string strPath = Write("huge", "start");
    ASSERT_TRUE(GrowWithHole(strPath, kHugeFileBytes));
    EXPECT_EQ(ReadSmallRegularFile(strPath), std::nullopt);
    // The limit is inclusive: a file of exactly kMaxSmallFileBytes is still read whole.
    EXPECT_EQ(ReadSmallRegularFile(Write("limit", std::string(kMaxSmallFileBytes, 'x')))->size(),
              size_t(kMaxSmallFileBytes));
}

}  // namespace
