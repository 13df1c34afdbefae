// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Sha256.h"

namespace {

// Checks that CSha256 gives the same digest however its input is cut up. Each vector's message is
// repeated into one string, fed through Add in pieces of five sizes, and the result compared as
// lower-case hex with the known digest.
std::string Hex(const std::vector<uint8_t>& digest) {
    std::string text;
    for (const uint8_t nByte : digest) {
        char acHex[3];
        std::snprintf(acHex, sizeof acHex, "%02x", unsigned{nByte});
        text += acHex;
    }
    return text;
}

struct SVector {
    const char* szName;
    std::string message;
    size_t nRepeats;
    std::string digest;
};

class Sha256Pieces : public ::testing::TestWithParam<SVector> {};

// Pieces of odd sizes cross the 64-byte blocks anywhere.
TEST_P(Sha256Pieces, GivesTheKnownDigestWhateverThePieces) {
    std::string whole;
    for (size_t i = 0; i < GetParam().nRepeats; ++i) {
        whole += GetParam().message;
    }
    for (const size_t nPiece : {size_t{1}, size_t{7}, size_t{64}, size_t{1000}, whole.size()}) {
        // A new hash for each size, so nothing carries over from the run before.
        CSha256 hash;
        for (size_t nDone = 0; nDone < whole.size(); nDone += nPiece) {
            // The last piece may be short: a million bytes in sevens leave one byte over.
            hash.Add(whole.data() + nDone, std::min(nPiece, whole.size() - nDone));
        }
        EXPECT_EQ(Hex(hash.Result()), GetParam().digest) << nPiece;
    }
}

// The first message has 56 bytes, too many for the padding and length to fit in the same 64-byte
// block, so a second block is needed.
INSTANTIATE_TEST_SUITE_P(
    KnownVectors, Sha256Pieces,
    ::testing::Values(SVector{"TwoBlocks",
                              "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
                              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      SVector{"AMillionAs", "a", 1000000,
                              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& info) { return std::string(info.param.szName); });

}  // namespace
