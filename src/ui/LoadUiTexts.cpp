// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LoadUiTexts.h"

#include "platform/SystemProfile.h"
#include "ui/LanguageSetting.h"
#include "ui/MessageTexts.h"
#include "ui/ProfileReader.h"
#include "ui/UiTextTable.h"

namespace {

constexpr std::string_view kTextFileName = "JapHugm.ini";
constexpr std::string_view kTextSection = "Lab";

std::string TextFilePath(const std::string& strProgramDir) {
    if (strProgramDir.empty()) {
        return std::string(kTextFileName);
    }
    return strProgramDir + '/' + std::string(kTextFileName);
}

// The system's profile functions read the file where it has them; elsewhere our reader with the
// same rules reads it once for all keys. No key falls back to English: a missing one reads "df".
SUiTexts JapaneseUiTexts(const std::string& strFilePath) {
    std::optional<std::string> strOwnProfile;
    SUiTexts texts;
    for (const SUiTextEntry& entry : UiTextEntries()) {
        std::optional<std::string> strValue =
            SystemProfileString(kTextSection, entry.strKey, kMissingJapaneseText, strFilePath);
        if (!strValue) {
            if (!strOwnProfile) {
                strOwnProfile = ReadProfileFile(strFilePath);
            }
            strValue = ProfileValueOrDefault(*strOwnProfile, kTextSection, entry.strKey,
                                             kMissingJapaneseText);
        }
        texts.*entry.pText = *strValue;
    }
    return texts;
}

SUiTexts EnglishUiTexts() {
    SUiTexts texts;
    for (const SUiTextEntry& entry : UiTextEntries()) {
        texts.*entry.pText = std::string(entry.strEnglish);
    }
    return texts;
}

}  // namespace

SUiTexts LoadUiTextsFor(const std::optional<std::string>& language,
                        const std::string& strProgramDir) {
    SUiTexts texts = IsJapaneseSetting(language) ? JapaneseUiTexts(TextFilePath(strProgramDir))
                                                 : EnglishUiTexts();
    texts.DLG_CAPTION += msg::kCaptionVersionSuffix;
    return texts;
}
