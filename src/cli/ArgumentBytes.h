// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Command-line words are kept as the bytes the user gave, so that a file name that is not valid
// UTF-8 reaches the file system unchanged; only where a word is shown does it become text.

// Whether the bytes are valid UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);
// The word as it may be shown: each byte outside a valid UTF-8 sequence becomes a replacement
// character.
std::string ShownArgument(std::string_view word);
