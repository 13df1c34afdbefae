// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageSetting.h"

#include <QSettings>

#include "app/RegularFile.h"
#include "ui/XdgSettingsRules.h"

namespace {

constexpr QStringView kOrganisation = u"Kelvoran";
constexpr QStringView kApplication = u"Kelvoran Update Tool";
constexpr QStringView kLanguageKey = u"Language";
constexpr QStringView kJapanese = u"Japanese";

}  // namespace

#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)

// The setting lives in the system's own store, not in a file of ours.
QVariant ReadLanguageSetting() {
    QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, kOrganisation.toString(),
                       kApplication.toString());
    settings.setFallbacksEnabled(false);
    return settings.value(kLanguageKey);
}

#else

namespace {

constexpr const char* kConfigFoldersVariable = "XDG_CONFIG_DIRS";
constexpr QStringView kSettingsFileSuffix = u".conf";

QString SettingsFileIn(const QString& strFolder) {
    return strFolder + u'/' + kOrganisation.toString() + u'/' + kApplication.toString() +
           kSettingsFileSuffix.toString();
}

}  // namespace

// A file that is missing, is no small regular file or lacks the key leaves the choice to the next
// folder.
QVariant ReadLanguageSetting() {
    const QByteArray key = kLanguageKey.toUtf8();
    for (const QString& strFolder :
         MachineConfigFolders(qEnvironmentVariable(kConfigFoldersVariable))) {
        const std::optional<QByteArray> content = ReadSmallRegularFile(SettingsFileIn(strFolder));
        if (!content) {
            continue;
        }
        if (const std::optional<QString> strValue = GeneralSettingValue(*content, key)) {
            return *strValue;
        }
    }
    return QVariant();
}

#endif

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
