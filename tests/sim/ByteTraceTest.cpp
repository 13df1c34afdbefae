// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CByteTrace.h"

namespace {

// Checks a trace that keeps just its latest bytes and frames, and the text file that such bytes
// are written to and read from. The fixture owns one trace with limits so small that a handful of
// calls overflows it. Its helpers feed bytes and frames in, and the tests compare what is still
// held with the running counts. The text test needs no fixture: it makes a round trip through a
// temporary folder, then expects no result for a file that is absent or malformed.
constexpr size_t kEventLimit = 4;
constexpr size_t kFrameLimit = 2;

class ByteTrace : public ::testing::Test {
protected:
    void AddBytes(ETraceDir eDir, std::initializer_list<uint8_t> bytes) {
        for (uint8_t byValue : bytes) {
            trace.AddByte(SimClock::now(), eDir, byValue, 1);
        }
    }
    void AddFrame(int nIndex) {
        SFrameRecord frame;
        frame.abyBytes = {static_cast<uint8_t>(nIndex)};
        frame.nIndex = nIndex;
        trace.AddFrame(frame);
    }

    // Both limits are plain sizes, so swapping them would still compile: events come first, frames
    // second.
    CByteTrace trace{kEventLimit, kFrameLimit};
};

TEST_F(ByteTrace, KeepsTheLatestBytesAndCountsEveryOne) {
    AddBytes(ETraceDir::ToDevice, {1, 2, 3});
    AddBytes(ETraceDir::FromDevice, {0x81, 0x82});
    AddBytes(ETraceDir::ToDevice, {4});
    // The limit is shared by both directions: of 1, 2, 3, 0x81, 0x82, 4 the first two drop out.
    EXPECT_EQ(trace.Events().size(), kEventLimit);
    EXPECT_EQ(trace.Bytes(ETraceDir::ToDevice), (std::vector<uint8_t>{3, 4}));
    EXPECT_EQ(trace.Bytes(ETraceDir::FromDevice), (std::vector<uint8_t>{0x81, 0x82}));
    // The count includes dropped bytes: four were sent although only 3 and 4 are still held.
    EXPECT_EQ(trace.CountBytes(ETraceDir::ToDevice), 4u);
    EXPECT_EQ(trace.CountBytes(ETraceDir::FromDevice), 2u);
}

TEST_F(ByteTrace, KeepsTheLatestFrames) {
    for (int nIndex = 0; nIndex < 5; ++nIndex) {
        AddFrame(nIndex);
    }
    const std::vector<SFrameRecord> frames = trace.Frames();
    ASSERT_EQ(frames.size(), kFrameLimit);
    // Frames 0 to 4 went in, so the two left are 3 and 4, oldest first.
    EXPECT_EQ(frames[0].nIndex, 3);
    EXPECT_EQ(frames[1].nIndex, 4);
}

TEST_F(ByteTrace, ClearStartsTheCountsAfresh) {
    // Six bytes exceed the limit of four, so the count differs from the number held before it is
    // cleared.
    AddBytes(ETraceDir::ToDevice, {1, 2, 3, 4, 5, 6});
    AddFrame(0);
    trace.Clear();
    EXPECT_TRUE(trace.Events().empty());
    EXPECT_TRUE(trace.Frames().empty());
    EXPECT_EQ(trace.CountBytes(ETraceDir::ToDevice), 0u);
    AddBytes(ETraceDir::ToDevice, {7});
    EXPECT_EQ(trace.Bytes(ETraceDir::ToDevice), (std::vector<uint8_t>{7}));
    EXPECT_EQ(trace.CountBytes(ETraceDir::ToDevice), 1u);
}

}  // namespace

namespace {

// The tool's trace file reads back as the bytes, directions and times it was written from.
TEST(ByteTraceText, ReadsBackWhatWasWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SimTime tStart = SimClock::now();
    // 520833 ns is no whole number of microseconds, so a file that rounded times would fail the
    // exact comparison below.
    const std::vector<STraceEvent> events = {
        {tStart, ETraceDir::ToDevice, 0x39, 1},
        {tStart + std::chrono::nanoseconds(520833), ETraceDir::FromDevice, 0x39, 1},
        {tStart + std::chrono::microseconds(1100), ETraceDir::FromDevice, 0x00, 1},
        {tStart + std::chrono::milliseconds(3), ETraceDir::ToDevice, 0xFF, 2},
    };
    const QString strPath = dir.filePath("trace");
    ASSERT_TRUE(WriteTraceText(strPath, events));
    const auto back = ReadTraceText(strPath);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ((*back)[i].tTime, events[i].tTime);
        EXPECT_EQ((*back)[i].eDir, events[i].eDir);
        EXPECT_EQ((*back)[i].byValue, events[i].byValue);
    }
    EXPECT_FALSE(ReadTraceText(dir.filePath("missing")));
    QFile bad(dir.filePath("bad"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 1ff is 511 in hex, too large for a byte. The line has to be refused, not cut down to ff.
    bad.write("12 > 1ff\n");
    bad.close();
    EXPECT_FALSE(ReadTraceText(dir.filePath("bad")));
}

}  // namespace
