// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>

// Installs Qt's own Japanese texts (file dialog, message box buttons) when the language setting
// selects the Japanese texts and the translation is found in the folder; removed again when the
// translator is destroyed. Null when nothing was installed.
std::unique_ptr<QTranslator> InstallQtTranslation(const std::optional<std::string>& language,
                                                  const QString& strTranslationsDir);

// Where the system keeps Qt's translations (Debian: qt6-translations-l10n).
QString QtTranslationsDir();
