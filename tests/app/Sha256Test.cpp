// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Sha256.h"

namespace {

// Checks CSha256 against the known digests of empty input and of "abc" added in two pieces, with
// Hex turning the raw bytes into lowercase text to compare.
std::string Hex(const std::vector<uint8_t>& digest) {
    std::string text;
    for (const uint8_t nByte : digest) {
        // Two digits and the terminator; %02x keeps a leading zero, so 0x0a becomes "0a".
        char acHex[3];
        std::snprintf(acHex, sizeof acHex, "%02x", unsigned{nByte});
        text += acHex;
    }
    return text;
}

constexpr std::string_view kEmptyDigest =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr std::string_view kAbcDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Sha256, GivesTheKnownDigestsPieceByPiece) {
    CSha256 hash;
    EXPECT_EQ(Hex(hash.Result()), kEmptyDigest);
    hash.Add("a", 1);
    hash.Add("bc", 2);
    EXPECT_EQ(Hex(hash.Result()), kAbcDigest);
    EXPECT_EQ(Hex(hash.Result()), kAbcDigest) << "the result leaves the digest as it was";
    // Must drop the three bytes added above, or the empty digest would not come back.
    hash.Reset();
    EXPECT_EQ(Hex(hash.Result()), kEmptyDigest);
}

}  // namespace
