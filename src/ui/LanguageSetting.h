// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>

// The longest language setting that is read at all; a longer one does not fit and means English.
inline constexpr qsizetype kMaxLanguageSettingChars = 129;

// The machine-wide "Language" setting, as it is stored; invalid when it is missing. On Linux the
// first "Kelvoran/Kelvoran Update Tool.conf" of the XDG_CONFIG_DIRS folders that holds the key.
QVariant ReadLanguageSetting();

// Whether the setting selects the Japanese texts: a string that is exactly "Japanese".
bool IsJapaneseSetting(const QVariant& language);
