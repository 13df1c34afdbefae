// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "SamplePath.h"
#include "update/KycFile.h"
#include "update/ZokFile.h"

namespace {

// Counts the bundled sample files with the Kyc and Zok counting passes and checks the result and
// byte total of each, good and broken ones alike.
TEST(SampleFiles, CountAsTheirNamesSay) {
    struct SCase {
        const char* pszName;
        SFileCount (*count)(const std::string&);
        ECountResult result;
        uint64_t nTotal;
    };
    // Totals are written as frames times bytes: 24 * 22 + 6 is 534 bytes in 25 frames, the last
    // one shorter.
    const SCase cases[] = {
        {"demo-esc.kyc", &CountKycFile, ECountResult::Ok, 24 * 22 + 6},
        {"demo-zoke.upd", &CountZokFile, ECountResult::Ok, 40 * 32},
        // Counted up to the bad second line, where the count stops.
        {"broken-small-letters.kyc", &CountKycFile, ECountResult::FormatError, 22 + 22},
        {"broken-cut-short.upd", &CountZokFile, ECountResult::FormatError, 3 * 32},
        {"empty.kyc", &CountKycFile, ECountResult::Empty, 0},
    };
    for (const SCase& c : cases) {
        const SFileCount count = c.count(SamplePath(c.pszName));
        EXPECT_EQ(count.result, c.result) << c.pszName;
        EXPECT_EQ(count.nTotal, c.nTotal) << c.pszName;
    }
}

}  // namespace
