// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/SUiTexts.h"

// One of the seventeen user-interface texts: its key in JapHugm.ini, where the dialog keeps it,
// and its built-in English text.
struct SUiTextEntry {
    std::string_view strKey;
    std::string SUiTexts::*pText;
    std::string_view strEnglish;
};

// The seventeen texts in the order in which the loader fills them.
std::span<const SUiTextEntry> UiTextEntries();
