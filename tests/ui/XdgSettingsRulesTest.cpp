// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/XdgSettingsRules.h"

namespace {

struct SFoldersCase {
    const char* szName;
    const char* szVariable;
    std::vector<std::string> expected;
};

void PrintTo(const SFoldersCase& c, std::ostream* os) {
    *os << c.szName;
}

const SFoldersCase kFoldersCases[] = {
    {"UnsetOrEmpty", "", {"/etc/xdg"}},
    {"OneFolder", "/opt/xdg", {"/opt/xdg"}},
    {"InTheirOrder", "/etc/xdg/xdg-ubuntu:/etc/xdg", {"/etc/xdg/xdg-ubuntu", "/etc/xdg"}},
    {"EmptyEntriesIgnored", "::/a::/b:", {"/a", "/b"}},
    {"RelativeEntriesIgnored", "xdg:./b:~/c:/d", {"/d"}},
    {"NothingUsableIsNoFolder", "xdg:", {}},
    {"OnlySeparators", ":", {}},
};

class MachineConfigFolders : public ::testing::TestWithParam<SFoldersCase> {};

TEST_P(MachineConfigFolders, FollowTheXdgRules) {
    EXPECT_EQ(::MachineConfigFolders(GetParam().szVariable), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MachineConfigFolders, ::testing::ValuesIn(kFoldersCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct SValueCase {
    const char* szName;
    std::string content;
    std::optional<std::string> expected;
};

void PrintTo(const SValueCase& c, std::ostream* os) {
    *os << c.szName;
}

const SValueCase kValueCases[] = {
    {"Plain", "[General]\nLanguage=Japanese\n", "Japanese"},
    {"TrailingBlankKept", "[General]\nLanguage=Japanese \n", "Japanese "},
    {"TrailingTabKept", "[General]\nLanguage=Japanese\t", "Japanese\t"},
    {"QuotesKept", "[General]\nLanguage=\"Japanese\"\n", "\"Japanese\""},
    {"BlanksAroundTheEqualsSign", "[General]\n  Language \t= \tJapanese\n", "Japanese"},
    {"CarriageReturnEndsTheLine", "[General]\r\nLanguage=Japanese\r\n", "Japanese"},
    {"OnlyOneCarriageReturnEndsIt", "[General]\nLanguage=Japanese\r\r\n", "Japanese\r"},
    {"Utf8Mark", "\xEF\xBB\xBF[General]\nLanguage=Japanese\n", "Japanese"},
    {"BeforeAnySection", "Language=Japanese\n[Other]\n", "Japanese"},
    {"EmptyValue", "[General]\nLanguage=\n", ""},
    {"ZeroKept", std::string("[General]\nLanguage=Japanese\0x\n", 30),
     std::string("Japanese\0x", 10)},
    {"FirstWins", "[General]\nLanguage=Japanese\nLanguage=English\n", "Japanese"},
    {"AfterAnotherSection", "[Other]\nA=1\n[General]\nLanguage=Japanese\n", "Japanese"},
    {"InAnotherSection", "[Other]\nLanguage=Japanese\n", std::nullopt},
    {"SectionNameWithCase", "[general]\nLanguage=Japanese\n", std::nullopt},
    {"KeyNameWithCase", "[General]\nlanguage=Japanese\n", std::nullopt},
    {"CommentedOut", "[General]\n;Language=Japanese\n#Language=Japanese\n", std::nullopt},
    {"NoEqualsSign", "[General]\nLanguage\n", std::nullopt},
    {"LongerKey", "[General]\nLanguages=Japanese\n", std::nullopt},
    {"Empty", "", std::nullopt},
};

class GeneralSettingValue : public ::testing::TestWithParam<SValueCase> {};

TEST_P(GeneralSettingValue, IsTheStoredText) {
    const std::string& content = GetParam().content;
    EXPECT_EQ(::GeneralSettingValue({content.begin(), content.end()}, "Language"),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GeneralSettingValue, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.szName); });

}  // namespace
