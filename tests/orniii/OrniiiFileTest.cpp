// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>

#include "app/MessageTexts.h"
#include "update/OrniiiFile.h"

namespace {

struct SLengthCase {
    uint64_t nLength;
    std::optional<QStringView> expected;
};

// Lengths past 32 bits matter: the length is taken as a 64-bit number and must not be cut.
const SLengthCase kLengthCases[] = {
    {0, msg::kOrniiiFileIsEmpty},
    {1, msg::kInvalidUpgradeFile},
    {23, msg::kInvalidUpgradeFile},
    {24, std::nullopt},
    {25, msg::kInvalidUpgradeFile},
    {48, std::nullopt},
    {4800, std::nullopt},
    {4294967296ull, msg::kInvalidUpgradeFile},
    {4294967296ull * 24, std::nullopt},
    {4294967296ull * 24 + 8, msg::kInvalidUpgradeFile},
};

}  // namespace

TEST(OrniiiFile, LengthMustBeWholeRecordsAndNotEmpty) {
    for (const SLengthCase& c : kLengthCases) {
        SCOPED_TRACE(c.nLength);
        const std::optional<QStringView> result = CheckOrniiiFileLength(c.nLength);
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(result->toString(), c.expected->toString());
        }
    }
}
