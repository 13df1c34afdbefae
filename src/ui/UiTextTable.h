// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <span>

#include "ui/SUiTexts.h"

// One of the seventeen user-interface texts: its key in JapHugm.ini, where the dialog keeps it,
// and its built-in English text.
struct SUiTextEntry {
    QStringView strKey;
    QString SUiTexts::*pText;
    QStringView strEnglish;
};

// The seventeen texts in the order in which the loader fills them.
std::span<const SUiTextEntry> UiTextEntries();
