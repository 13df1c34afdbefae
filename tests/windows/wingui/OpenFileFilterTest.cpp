// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/OpenFileFilter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using namespace std::string_literals;

// Checks the conversion of an MFC filter text, split by bars, into the zero-separated name and
// pattern pairs that the Windows open dialog reads. A zero ends each string and one more ends the
// list, whether or not the input had its closing bars.
struct SFilterCase {
    const char* pszName;
    std::wstring mfc;
    std::wstring expected;
};

void PrintTo(const SFilterCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class OpenFileFilter : public testing::TestWithParam<SFilterCase> {};

TEST_P(OpenFileFilter, BecomesZeroSeparatedPairs) {
    EXPECT_EQ(OpenFileFilterFromMfc(GetParam().mfc), GetParam().expected);
}

// The expected texts need the s suffix, since a std::wstring built from a plain pointer would stop
// at the first zero. An empty name ends the list, so B after the double bar is dropped, as is a
// last name without patterns.
INSTANTIATE_TEST_SUITE_P(
    Wingui, OpenFileFilter,
    testing::Values(SFilterCase{"Kyc", L"Config Files (*.kyc)|*.kyc|All Files (*.*)|*.*||",
                                L"Config Files (*.kyc)\0*.kyc\0All Files (*.*)\0*.*\0\0"s},
                    SFilterCase{"Upd", L"Config Files (*.upd)|*.upd|All Files (*.*)|*.*||",
                                L"Config Files (*.upd)\0*.upd\0All Files (*.*)\0*.*\0\0"s},
                    SFilterCase{"SeveralPatterns", L"Updates (*.upd;*.kyc)|*.upd;*.kyc||",
                                L"Updates (*.upd;*.kyc)\0*.upd;*.kyc\0\0"s},
                    SFilterCase{"WithoutClosingBars", L"Config Files (*.kyc)|*.kyc",
                                L"Config Files (*.kyc)\0*.kyc\0\0"s},
                    SFilterCase{"EmptyNameEndsTheList", L"A (*.a)|*.a||B (*.b)|*.b||",
                                L"A (*.a)\0*.a\0\0"s},
                    SFilterCase{"NameWithoutPatterns", L"A (*.a)|*.a|B", L"A (*.a)\0*.a\0\0"s},
                    SFilterCase{"Empty", L"", L"\0\0"s}),
    [](const testing::TestParamInfo<SFilterCase>& info) { return info.param.pszName; });

}  // namespace
