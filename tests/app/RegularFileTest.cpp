// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Fifo.h"
#include "HugeFile.h"
#include "QtText.h"
#include "platform/RegularFile.h"

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    QString Write(const QString& strName, const QByteArray& content) {
        const QString strPath = m_dir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return strPath;
    }

    QTemporaryDir m_dir;
};

TEST_F(RegularFileTest, OpensRegularFilesAndLinksToThem) {
    const QString strFile = Write("file", "content");
    const QString strLink = m_dir.filePath("link");
    ASSERT_TRUE(QFile::link(strFile, strLink));
    for (const QString& strPath : {strFile, strLink}) {
        CRegularFile file;
        ASSERT_TRUE(file.Open(StdStr(strPath))) << strPath.toStdString();
        char acContent[16] = {};
        EXPECT_EQ(file.Read(acContent, sizeof acContent), 7);
        EXPECT_EQ(std::string(acContent), "content");
    }
}

TEST_F(RegularFileTest, OpensAgainTheFileAskedFor) {
    CRegularFile file;
    ASSERT_TRUE(file.Open(StdStr(Write("first", "1"))));
    ASSERT_TRUE(file.Open(StdStr(Write("second", "22"))));
    EXPECT_EQ(file.Size(), 2);
    char acContent[4] = {};
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 2);
    EXPECT_EQ(std::string(acContent), "22");
    EXPECT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(acContent, 1), 1);
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 1);
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 0);
}

TEST_F(RegularFileTest, RefusesEverythingElseWithoutBlocking) {
    const QString strFifo = QStr(MakeFifo(StdStr(m_dir.filePath("fifo"))));
    ASSERT_FALSE(strFifo.isEmpty());
    const QString strLinkToFifo = m_dir.filePath("link-to-fifo");
    ASSERT_TRUE(QFile::link(strFifo, strLinkToFifo));
    const QString strDangling = m_dir.filePath("dangling");
    ASSERT_TRUE(QFile::link(m_dir.filePath("nothing"), strDangling));
    const QString paths[] = {strFifo,        strLinkToFifo, strDangling,
                             m_dir.path(),   "/dev/zero",   "/dev/null",
                             "/dev/urandom", QString(),     m_dir.filePath("missing")};
    for (const QString& strPath : paths) {
        bool bOpened = true;
        EXPECT_TRUE(ReturnsWithoutAWriter(StdStr(strFifo), [&] {
            CRegularFile file;
            bOpened = file.Open(StdStr(strPath));
        })) << strPath.toStdString();
        EXPECT_FALSE(bOpened) << strPath.toStdString();
    }
}

TEST_F(RegularFileTest, ReadsASmallFileWholeAndRefusesABiggerOne) {
    const std::vector<uint8_t> four = {'f', 'o', 'u', 'r'};
    EXPECT_EQ(ReadSmallRegularFile(StdStr(Write("empty", ""))), std::vector<uint8_t>());
    EXPECT_EQ(ReadSmallRegularFile(StdStr(Write("four", "four")), 4), four);
    EXPECT_EQ(ReadSmallRegularFile(StdStr(Write("five", "fives")), 4), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile("/dev/zero"), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile(StdStr(m_dir.filePath("missing"))), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile("/proc/self/mem"), std::nullopt);
}

// A list or a text file as big as a disk image is refused by its size, not read.
TEST_F(RegularFileTest, RefusesAHugeSparseFile) {
    const QString strPath = Write("huge", "start");
    ASSERT_TRUE(GrowWithHole(StdStr(strPath), kHugeFileBytes));
    EXPECT_EQ(ReadSmallRegularFile(StdStr(strPath)), std::nullopt);
    EXPECT_EQ(
        ReadSmallRegularFile(StdStr(Write("limit", QByteArray(kMaxSmallFileBytes, 'x'))))->size(),
        size_t(kMaxSmallFileBytes));
}

}  // namespace
