// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LoadUiTexts.h"

#include <QCoreApplication>

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/MessageTexts.h"
#include "ui/LanguageSetting.h"
#include "ui/ProfileReader.h"
#include "ui/UiTextTable.h"

namespace {

constexpr QStringView kTextFileName = u"JapHugm.ini";
constexpr QStringView kTextSection = u"Lab";

QString TextFilePath(const QString& strProgramDir) {
    if (strProgramDir.isEmpty()) {
        return kTextFileName.toString();
    }
    return strProgramDir + u'/' + kTextFileName.toString();
}

// No key falls back to English: a missing one reads "df".
SUiTexts JapaneseUiTexts(const QString& strFilePath) {
    const QString strProfile = ReadProfileFile(strFilePath);
    SUiTexts texts;
    for (const SUiTextEntry& entry : UiTextEntries()) {
        texts.*entry.pText = ProfileValueOrDefault(strProfile, kTextSection, entry.strKey,
                                                   kMissingJapaneseText.toString());
    }
    return texts;
}

SUiTexts EnglishUiTexts() {
    SUiTexts texts;
    for (const SUiTextEntry& entry : UiTextEntries()) {
        texts.*entry.pText = entry.strEnglish.toString();
    }
    return texts;
}

}  // namespace

SUiTexts LoadUiTextsFor(const QVariant& language, const QString& strProgramDir) {
    SUiTexts texts = IsJapaneseSetting(language) ? JapaneseUiTexts(TextFilePath(strProgramDir))
                                                 : EnglishUiTexts();
    texts.DLG_CAPTION += msg::kCaptionVersionSuffix;
    return texts;
}

void CKelvoranUpdateToolDlg::LoadUiTexts() {
    m_ui = LoadUiTextsFor(ReadLanguageSetting(), QCoreApplication::applicationDirPath());
}
