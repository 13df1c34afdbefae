// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include "ui/SUiTexts.h"

// The text every key reads in Japanese when JapHugm.ini or the key is missing.
inline constexpr QStringView kMissingJapaneseText = u"df";

// The seventeen texts for the language setting; the Japanese ones come from JapHugm.ini in the
// program's directory. The caption carries the version suffix.
SUiTexts LoadUiTextsFor(const QVariant& language, const QString& strProgramDir);
