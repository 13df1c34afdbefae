// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "WineListText.h"

namespace {

// Checks the rewriting of device lists against a fixed lookup in place of real terminals. Two
// paths have COM names and any other gives an empty string, which is how a terminal without a name
// is played: the entry on /dev/pts/9 must vanish while the one after it stays.
QString ComFor(const QString& strSlavePath) {
    if (strSlavePath == "/dev/pts/7") {
        return QStringLiteral("COM5");
    }
    if (strSlavePath == "/dev/pts/12") {
        return QStringLiteral("COM12");
    }
    return {};
}

struct SListCase {
    const char* pName;
    QString strLinux;
    QString strWine;
};

class WineListTextTable : public ::testing::TestWithParam<SListCase> {};

TEST_P(WineListTextTable, NamesEachTerminalByItsComName) {
    // Compared as std::string, so that a failure prints readable text.
    EXPECT_EQ(WineListText(GetParam().strLinux, ComFor).toStdString(),
              GetParam().strWine.toStdString());
}

void PrintTo(const SListCase& c, std::ostream* pOut) {
    *pOut << c.pName;
}

const QString kEsc = QStringLiteral("\\\\?\\usb#vid_10c4&pid_ea60#KSIM1#{guid}");
const QString kOrniii = QStringLiteral("\\\\?\\usb#vid_0483&pid_5740#KSIM2#{guid}");

// clang-format off
const SListCase kListCases[] = {
    {"Empty", "", ""},
    {"OneEntryWithItsLocation",
     kEsc + "\tKelvoran Simulated Adapter (COM:/dev/pts/7)\t0-1/KSIM1\n",
     kEsc + "\tKelvoran Simulated Adapter (COM5)\t0-1/KSIM1\n"},
    {"TwoEntriesAndAComment",
     "# devices\n" + kEsc + "\tA (COM:/dev/pts/7)\n" + kOrniii + "\tB (COM:/dev/pts/12)\n",
     "# devices\n" + kEsc + "\tA (COM5)\n" + kOrniii + "\tB (COM12)\n"},
    {"TerminalWithoutAName", kEsc + "\tA (COM:/dev/pts/9)\n" + kOrniii + "\tB (COM:/dev/pts/12)\n",
     kOrniii + "\tB (COM12)\n"},
    {"NoTerminalMark", kEsc + "\tA (COM3)\n", kEsc + "\tA (COM3)\n"},
    {"LastLineWithoutItsBreak", kEsc + "\tA (COM:/dev/pts/7)", kEsc + "\tA (COM5)\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lists, WineListTextTable, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<SListCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and
                             // each name once.
                             return std::string(info.param.pName);
                         });

}  // namespace
