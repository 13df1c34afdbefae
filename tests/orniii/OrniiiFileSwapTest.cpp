// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "OrniiiRecordSourceTest.h"

namespace {

// The records sent are read from the file that was measured, even when another file has taken
// its name since; what that file does meanwhile is seen as it happens.
TEST_F(OrniiiRecordSourceTest, ReadsTheFileItCountedAsItStandsWhenRead) {
    const std::string strPath = m_files.Write(std::string(48, '\x11'));
    COrniiiRecordSource source;
    ASSERT_EQ(source.Count(strPath).nTotal, 48u);
    const std::string strOther = m_files.Write(std::string(24, '\x33'));
    const int nCounted = ::open(strPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(nCounted, 0);
    ASSERT_EQ(::unlink(strPath.c_str()), 0);
    ASSERT_EQ(::rename(strOther.c_str(), strPath.c_str()), 0);
    ASSERT_TRUE(source.Open(strPath));
    Bytes frame;
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Record(0x11));
    ASSERT_EQ(::ftruncate(nCounted, 30), 0);
    EXPECT_EQ(source.Next(frame), ENextFrame::FormatError);
    EXPECT_EQ(frame.size(), 6u);
    ::close(nCounted);
}

TEST_F(OrniiiRecordSourceTest, TellsAReadError) {
    COrniiiRecordSource source;
    ASSERT_TRUE(source.Open(std::string("/proc/self/mem")));
    Bytes frame;
    EXPECT_EQ(source.Next(frame), ENextFrame::ReadError);
}

}  // namespace
