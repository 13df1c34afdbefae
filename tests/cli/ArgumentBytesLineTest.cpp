// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"

// The words as a system whose words are bytes hands them over; Windows' come from its own
// UTF-16 command line instead of argv.
namespace {

TEST(ArgumentBytesLine, ReadsEveryWordAfterTheProgramNameByteForByte) {
    char program[] = "kelvoran-update-cli";
    char file[] = "caf\xe9.kyc";
    char family[] = "--family";
    char* argv[] = {program, family, file, nullptr};
    EXPECT_EQ(CommandLineWords(3, argv), std::vector<std::string>({"--family", "caf\xe9.kyc"}));
}

}  // namespace
