// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A text of the table with its "%1".."%9" filled in from the values, in one pass: a value that
// holds "%2" itself stays as it is.
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values);

// Numbers as the texts show them.
std::string DecimalText(int64_t nValue);
// With nDecimals digits after the point.
std::string FixedText(double dValue, int nDecimals);
// Two lower-case hexadecimal digits a byte, as a digest is written.
std::string HexText(const std::vector<uint8_t>& bytes);
