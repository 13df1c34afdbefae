// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Points the machine-wide settings folders of this process (XDG_CONFIG_DIRS) at a fresh, empty
// folder, so that a test decides the language setting itself, and puts the variable back at the
// end. Once the folder is gone the setting reads as missing.
class CLanguageSettingScope {
public:
    CLanguageSettingScope()
        : m_bWasSet(qEnvironmentVariableIsSet(kVariable)), m_previous(qgetenv(kVariable)) {
        SetFolders(m_dir.path());
    }
    ~CLanguageSettingScope() {
        if (m_bWasSet) {
            qputenv(kVariable, m_previous);
        } else {
            qunsetenv(kVariable);
        }
    }
    CLanguageSettingScope(const CLanguageSettingScope&) = delete;
    CLanguageSettingScope& operator=(const CLanguageSettingScope&) = delete;

    // The setting as an administrator writes it by hand, the value exactly as given.
    void SetLanguage(const QString& strValue) {
        WriteSettingsFile(m_dir.path(), "[General]\nLanguage=" + strValue.toUtf8() + "\n");
    }
    // XDG_CONFIG_DIRS as given.
    static void SetFolders(const QString& strValue) { qputenv(kVariable, strValue.toLocal8Bit()); }
    // The program's settings file in a settings folder, with the bytes given.
    static bool WriteSettingsFile(const QString& strFolder, const QByteArray& content) {
        QDir(strFolder).mkpath(QStringLiteral("Kelvoran"));
        QFile file(SettingsFilePath(strFolder));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(content) == content.size();
    }
    static QString SettingsFilePath(const QString& strFolder) {
        return strFolder + QStringLiteral("/Kelvoran/Kelvoran Update Tool.conf");
    }
    QString Path() const { return m_dir.path(); }

private:
    static constexpr const char* kVariable = "XDG_CONFIG_DIRS";

    QTemporaryDir m_dir;
    bool m_bWasSet;
    QByteArray m_previous;
};
