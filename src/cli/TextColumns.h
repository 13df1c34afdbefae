// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The columns a UTF-8 text takes on a terminal: two for each wide East Asian character, none for
// a combining mark or a control or format character, one for any other.
int TextColumns(std::string_view text);

// The text's beginning that fits in nColumns, never half of a character.
std::string CutToColumns(std::string_view text, int nColumns);
