// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>
#include <memory>
#include <vector>

#include "TempFiles.h"
#include "update/KycFile.h"
#include "update/OrniiiFile.h"
#include "update/ZokFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct SFormatCase {
    const char* pszName;
    std::function<std::unique_ptr<CFrameSource>()> make;
    std::string content;
    std::vector<Bytes> frames;
};

// Each format through the one interface as a run uses it: the counted total is what the frames
// that follow add up to.
class FrameSourceTest : public ::testing::TestWithParam<SFormatCase> {
protected:
    CTempFiles m_files;
};

TEST_P(FrameSourceTest, CountThenFramesAgree) {
    const SFormatCase& c = GetParam();
    const std::string strPath = m_files.Write(c.content);
    const std::unique_ptr<CFrameSource> source = c.make();
    const SFileCount count = source->Count(strPath);
    ASSERT_EQ(count.result, ECountResult::Ok);
    ASSERT_TRUE(source->Open(strPath));
    uint64_t nSum = 0;
    std::vector<Bytes> frames;
    Bytes frame;
    while (source->Next(frame) == ENextFrame::Frame) {
        frames.push_back(frame);
        nSum += frame.size();
    }
    source->Close();
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(nSum, count.nTotal);
}

const SFormatCase kFormatCases[] = {
    {"Kyc",
     [] { return std::make_unique<CKycFrameSource>(); },
     ":1A2B\r\n:\n:00",
     {{0x3A, 0x1A, 0x2B}, {0x3A}, {0x3A, 0x00}}},
    {"Zok",
     [] { return std::make_unique<CZokFrameSource>(); },
     std::string("\x01\x03\xAA\xBB", 4),
     {{0x01}, {0x03, 0xAA, 0xBB}}},
    {"Orniii",
     [] { return std::make_unique<COrniiiRecordSource>(); },
     std::string(24, '\x01') + std::string(24, '\x02'),
     {Bytes(24, 0x01), Bytes(24, 0x02)}},
};

INSTANTIATE_TEST_SUITE_P(Formats, FrameSourceTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
