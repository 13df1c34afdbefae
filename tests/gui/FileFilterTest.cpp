// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "gui/FileFilter.h"

namespace {

struct SFilterCase {
    const char* szMfc;
    const char* szQt;
};

const SFilterCase kCases[] = {
    {"Config Files (*.kyc)|*.kyc|All Files (*.*)|*.*||", "Config Files (*.kyc);;All Files (*)"},
    {"Config Files (*.upd)|*.upd|All Files (*.*)|*.*||", "Config Files (*.upd);;All Files (*)"},
    {"Images|*.png;*.bmp||", "Images (*.png *.bmp)"},
    {"Images (*.png;*.bmp)|*.png;*.bmp||", "Images (*.png *.bmp)"},
    {"Text or any (*.txt;*.*)|*.txt;*.*||", "Text or any (*.txt *)"},
    {"Everything|*.*||", "Everything (*)"},
    {"Backups|*.*.bak||", "Backups (*.*.bak)"},
    {"Updates (*.upd)|*.upd", "Updates (*.upd)"},
    {"Text (txt)|*.txt||", "Text (txt) (*.txt)"},
    {"", ""},
};

TEST(FileFilter, TranslatesEveryPairOfTheMfcForm) {
    for (const SFilterCase& c : kCases) {
        EXPECT_EQ(QtFileFilterFromMfc(c.szMfc), c.szQt) << c.szMfc;
    }
}

}  // namespace
