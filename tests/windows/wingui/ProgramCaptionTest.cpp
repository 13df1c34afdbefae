// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/ProgramCaption.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks that a program's caption is its module path without folder and extension, first on fixed
// paths and then on the running test program. The rows cover drive, long-prefix and share paths as
// well as a bare file name.
struct SCaptionCase {
    const char* pszName;
    const wchar_t* pszModulePath;
    const wchar_t* pszExpected;
};

void PrintTo(const SCaptionCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class ProgramCaption : public testing::TestWithParam<SCaptionCase> {};

TEST_P(ProgramCaption, IsTheFileNameWithoutExtension) {
    EXPECT_EQ(CaptionFromModulePath(GetParam().pszModulePath), GetParam().pszExpected);
}

// Only the last dot of the file name starts the extension, so kelvoran.update.tool.exe keeps its
// inner dots, and the dot in the folder v1.0 must not cut a name that has no extension.
INSTANTIATE_TEST_SUITE_P(
    Wingui, ProgramCaption,
    testing::Values(
        SCaptionCase{"Installed",
                     L"C:\\Program Files\\Kelvoran Update Tool\\kelvoran-update-tool.exe",
                     L"kelvoran-update-tool"},
        SCaptionCase{"Renamed", L"D:\\tools\\Update Tool (2).EXE", L"Update Tool (2)"},
        SCaptionCase{"DotsInTheName", L"C:\\a\\kelvoran.update.tool.exe", L"kelvoran.update.tool"},
        SCaptionCase{"DotInTheFolderOnly", L"C:\\v1.0\\kelvoran-update-tool",
                     L"kelvoran-update-tool"},
        SCaptionCase{"LongPathPrefix", L"\\\\?\\C:\\x\\kelvoran-update-tool.exe",
                     L"kelvoran-update-tool"},
        SCaptionCase{"NetworkShare", L"\\\\server\\share\\kelvoran-update-tool.exe",
                     L"kelvoran-update-tool"},
        SCaptionCase{"NoFolder", L"kelvoran-update-tool.exe", L"kelvoran-update-tool"}),
    [](const testing::TestParamInfo<SCaptionCase>& info) { return info.param.pszName; });

// The leading :: is needed because the fixture class above hides the function of the same name.
// The expected text ties this test to the name of its executable.
TEST(WinguiProgramCaption, RunningProgramIsThisTest) {
    EXPECT_EQ(::ProgramCaption(), L"tests_windows_wingui");
}

}  // namespace
