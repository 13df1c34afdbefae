// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageSetting.h"

#include <QSettings>

namespace {

constexpr QStringView kOrganisation = u"Kelvoran";
constexpr QStringView kApplication = u"Kelvoran Update Tool";
constexpr QStringView kLanguageKey = u"Language";
constexpr QStringView kJapanese = u"Japanese";

}  // namespace

QVariant ReadLanguageSetting() {
    QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, kOrganisation.toString(),
                       kApplication.toString());
    settings.setFallbacksEnabled(false);
    return settings.value(kLanguageKey);
}

bool IsJapaneseSetting(const QVariant& language) {
    if (language.typeId() != QMetaType::QString) {
        return false;
    }
    const QString strLanguage = language.toString();
    if (strLanguage.size() > kMaxLanguageSettingChars) {
        return false;
    }
    // A stored text ends at its first zero character.
    const qsizetype nZero = strLanguage.indexOf(QChar(u'\0'));
    return QStringView(strLanguage).first(nZero < 0 ? strLanguage.size() : nZero) == kJapanese;
}
