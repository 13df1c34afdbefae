// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are measured as the window's system measures them, in UTF-16 units: a character beyond
// U+FFFF counts twice. Bytes that are no UTF-8 count one each.
size_t Utf16Length(std::string_view text);

// The text's first nMaxUnits UTF-16 units, never ending inside a character.
std::string Utf16Left(std::string_view text, size_t nMaxUnits);

// UTF-16LE bytes as UTF-8; a unit that pairs with nothing reads as U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);
