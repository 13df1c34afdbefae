// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Figures that need a process of their own, taken by the probe programs beside the bench.

// From the start of the process to the first paint of its window, offscreen.
std::optional<double> MeasureStartUpMs();
// The peak resident memory of a process that runs one whole ESC update from the file.
std::optional<double> MeasureEscRunPeakMiB(const QString& strKycFile);
