// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/FirmwareVersion.h"

namespace {

struct SFormatCase {
    uint8_t abyVersion[8];
    const char* szText;
};

class FirmwareVersionFormat : public testing::TestWithParam<SFormatCase> {};

TEST_P(FirmwareVersionFormat, ShowsThreeHexFieldsAndOneDecimal) {
    EXPECT_EQ(FormatFirmwareVersion(GetParam().abyVersion), GetParam().szText);
}

// Bytes 4 to 7 never show; they are set in some rows to prove it.
INSTANTIATE_TEST_SUITE_P(
    Table, FirmwareVersionFormat,
    testing::Values(SFormatCase{{0x01, 0x02, 0x0A, 0x05}, "01.02.0A.05"},
                    SFormatCase{{0x01, 0x02, 0x0A, 123}, "01.02.0A.123"},
                    SFormatCase{{0xFF, 0x00, 0x00, 0x00}, "FF.00.00.00"},
                    SFormatCase{{0, 0, 0, 0, 0, 0, 0, 0}, "00.00.00.00"},
                    SFormatCase{{0x10, 0xab, 0xC0, 7}, "10.AB.C0.07"},
                    SFormatCase{{0x00, 0x00, 0x00, 255, 9, 9, 9, 9}, "00.00.00.255"},
                    SFormatCase{{0x7F, 0x80, 0xFE, 10, 0xFF, 0xFF, 0xFF}, "7F.80.FE.10"}));

}  // namespace
