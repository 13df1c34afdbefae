// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

inline constexpr int kProgressBarWidth = 30;

// The percentage at the end of a progress field text ("Transferring.. 42%"); none when the text
// does not end in one.
std::optional<int> ProgressPercent(const QString& strField);

// The line redrawn in place on a terminal: the field's text before the percentage, a bar, and the
// percentage right-aligned, so every redraw has the same width.
QString ProgressBarLine(const QString& strField);

// What follows the bar while bytes are still to go: the rate in bytes a second since the bar
// showed nFirstPercent, nElapsedNs nanoseconds ago, and the time left at that rate; empty until
// the percentage moved and once it reaches 100.
QString ProgressRateText(uint64_t nTotalBytes, int nFirstPercent, int nPercent, int64_t nElapsedNs);
