// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The widest bar, on a terminal with room for it.
inline constexpr int kProgressBarWidth = 30;
// The width the bar is fitted to when the terminal does not tell its own.
inline constexpr int kFallbackTerminalColumns = 80;

// The percentage at the end of a progress field text ("Transferring.. 42%"); none when the text
// does not end in one.
std::optional<int> ProgressPercent(const std::string& strField);

// The line redrawn in place on a terminal of nColumns: the field's text before the percentage, a
// bar, the percentage right-aligned, then strTail. It stays clear of the last column, so that the
// terminal never wraps it: a narrower terminal gets a shorter bar, then no text before it, then no
// tail, then the percentage alone. A field without a percentage is cut to fit.
std::string ProgressBarLine(const std::string& strField, const std::string& strTail, int nColumns);

// What follows the bar while bytes are still to go: the rate in bytes a second since the bar
// showed nFirstPercent, nElapsedNs nanoseconds ago, and the time left at that rate; empty until
// the percentage moved and once it reaches 100.
std::string ProgressRateText(uint64_t nTotalBytes, int nFirstPercent, int nPercent,
                             int64_t nElapsedNs);

// Blank: nothing but white space, or nothing at all.
bool IsBlankText(const std::string& strText);
