// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Points the machine-wide settings of this process at a fresh, empty folder, so that a test
// decides the language setting itself. Once the folder is gone the setting reads as missing.
class CLanguageSettingScope {
public:
    CLanguageSettingScope() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.path());
    }
    CLanguageSettingScope(const CLanguageSettingScope&) = delete;
    CLanguageSettingScope& operator=(const CLanguageSettingScope&) = delete;

    void SetLanguage(const QVariant& value) {
        QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, "Kelvoran",
                           "Kelvoran Update Tool");
        settings.setValue("Language", value);
        settings.sync();
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
