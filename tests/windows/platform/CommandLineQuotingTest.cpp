// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "platform/win32/CommandLineQuoting.h"

namespace {

// One word and the form it must take on the command line. szName becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct SQuotingCase {
    const char* szName;
    std::wstring word;
    std::wstring quoted;
};

// The words as the system splits the line again.
std::vector<std::wstring> SplitAgain(const std::wstring& line) {
    int nWords = 0;
    wchar_t** ppWords = CommandLineToArgvW(line.c_str(), &nWords);
    std::vector<std::wstring> words(ppWords, ppWords + (ppWords != nullptr ? nWords : 0));
    // The words lie in one block together with the pointer array, so they are copied before it is
    // freed.
    LocalFree(ppWords);
    return words;
}

class CommandLineQuoting : public ::testing::TestWithParam<SQuotingCase> {};

// The case's word stands second because CommandLineToArgvW splits the program's name by simpler
// rules, without backslash escapes.
TEST_P(CommandLineQuoting, QuotesOnlyWhatNeedsItAndSplitsBackUnchanged) {
    const std::wstring line = QuotedCommandLine({L"C:\\Program Files\\x.exe", GetParam().word});
    EXPECT_EQ(line, L"\"C:\\Program Files\\x.exe\" " + GetParam().quoted);
    EXPECT_EQ(SplitAgain(line),
              std::vector<std::wstring>({L"C:\\Program Files\\x.exe", GetParam().word}));
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineQuoting,
    ::testing::Values(
        SQuotingCase{"Plain", L"plain", L"plain"}, SQuotingCase{"Empty", L"", L"\"\""},
        SQuotingCase{"Blank", L"two words", L"\"two words\""},
        SQuotingCase{"Tab", L"tab\there", L"\"tab\there\""},
        SQuotingCase{"Quotes", L"--x=\"y\"", L"\"--x=\\\"y\\\"\""},
        SQuotingCase{"TrailingBackslash", L"C:\\dir\\", L"C:\\dir\\"},
        SQuotingCase{"TrailingBackslashInQuotes", L"C:\\my dir\\", L"\"C:\\my dir\\\\\""},
        SQuotingCase{"BackslashesBeforeAQuote", L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},
        SQuotingCase{"Share", L"\\\\server\\share", L"\\\\server\\share"},
        SQuotingCase{"Japanese", L"\u65E5\u672C \u8A9E.kyc", L"\"\u65E5\u672C \u8A9E.kyc\""}),
    [](const auto& info) { return std::string(info.param.szName); });

}  // namespace
