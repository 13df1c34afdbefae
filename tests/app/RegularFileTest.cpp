// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Fifo.h"
#include "HugeFile.h"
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
        QFile file;
        ASSERT_TRUE(OpenRegularFile(file, strPath)) << strPath.toStdString();
        EXPECT_EQ(file.readAll(), "content");
        EXPECT_FALSE(file.isWritable());
    }
}

TEST_F(RegularFileTest, OpensAgainWithTheModeAskedFor) {
    QFile file;
    ASSERT_TRUE(OpenRegularFile(file, Write("first", "1")));
    ASSERT_TRUE(OpenRegularFile(file, Write("second", "22"), QIODevice::Unbuffered));
    EXPECT_TRUE(file.openMode().testFlag(QIODevice::Unbuffered));
    EXPECT_EQ(file.size(), 2);
    EXPECT_EQ(file.readAll(), "22");
}

TEST_F(RegularFileTest, RefusesEverythingElseWithoutBlocking) {
    const QString strFifo = MakeFifo(m_dir.filePath("fifo"));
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
        EXPECT_TRUE(ReturnsWithoutAWriter(strFifo, [&] {
            QFile file;
            bOpened = OpenRegularFile(file, strPath);
        })) << strPath.toStdString();
        EXPECT_FALSE(bOpened) << strPath.toStdString();
    }
}

TEST_F(RegularFileTest, ReadsASmallFileWholeAndRefusesABiggerOne) {
    EXPECT_EQ(ReadSmallRegularFile(Write("empty", "")), QByteArray());
    EXPECT_EQ(ReadSmallRegularFile(Write("four", "four"), 4), QByteArray("four"));
    EXPECT_EQ(ReadSmallRegularFile(Write("five", "fives"), 4), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile("/dev/zero"), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile(m_dir.filePath("missing")), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile(QStringLiteral("/proc/self/mem")), std::nullopt);
}

// A list or a text file as big as a disk image is refused by its size, not read.
TEST_F(RegularFileTest, RefusesAHugeSparseFile) {
    const QString strPath = Write("huge", "start");
    ASSERT_TRUE(GrowWithHole(strPath, kHugeFileBytes));
    EXPECT_EQ(ReadSmallRegularFile(strPath), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile(Write("limit", QByteArray(kMaxSmallFileBytes, 'x')))->size(),
              kMaxSmallFileBytes);
}

}  // namespace
