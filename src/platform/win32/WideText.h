// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The core's texts are UTF-8, the system's calls take UTF-16: these convert at the call. A
// malformed sequence on either side becomes U+FFFD rather than failing, so a text always crosses.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);
