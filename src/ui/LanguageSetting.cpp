// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageSetting.h"

#include <QFileInfo>
#include <QSettings>
#include <QUuid>

#include "app/RegularFile.h"

namespace {

constexpr QStringView kOrganisation = u"Kelvoran";
constexpr QStringView kApplication = u"Kelvoran Update Tool";
constexpr QStringView kLanguageKey = u"Language";
constexpr QStringView kJapanese = u"Japanese";
constexpr QStringView kSettingsFileSuffix = u".conf";

#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)

// The setting lives in the system's own store, not in a file of ours.
bool SettingsFilesMayBeRead() {
    return true;
}

#else

// The folder of the machine-wide settings files as QSettings names it, a path set by a test
// included. Asked with a made-up organisation whose file does not exist, so that no real file is
// opened.
QString SystemSettingsFolder() {
    const QSettings probe(QSettings::NativeFormat, QSettings::SystemScope,
                          QUuid::createUuid().toString(QUuid::Id128));
    return QFileInfo(probe.fileName()).path();
}

// QSettings opens and reads whole the application's file and the organisation's: each must be
// missing or a regular file of a settings file's size, or the setting reads as missing.
bool SettingsFilesMayBeRead() {
    const QString strOrganisationPath = SystemSettingsFolder() + u'/' + kOrganisation.toString();
    const QString strSuffix = kSettingsFileSuffix.toString();
    const QString strFiles[] = {strOrganisationPath + u'/' + kApplication.toString() + strSuffix,
                                strOrganisationPath + strSuffix};
    for (const QString& strFile : strFiles) {
        const QFileInfo info(strFile);
        if (info.exists() && (!info.isFile() || info.size() > kMaxSmallFileBytes)) {
            return false;
        }
    }
    return true;
}

#endif

}  // namespace

QVariant ReadLanguageSetting() {
    if (!SettingsFilesMayBeRead()) {
        return QVariant();
    }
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
