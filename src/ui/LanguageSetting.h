// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>

// The longest language setting that is read at all; a longer one does not fit and means English.
inline constexpr qsizetype kMaxLanguageSettingChars = 129;

// The machine-wide "Language" setting, read without fallbacks; invalid when it is missing.
QVariant ReadLanguageSetting();

// Whether the setting selects the Japanese texts: a string that is exactly "Japanese".
bool IsJapaneseSetting(const QVariant& language);
