// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What one run opens at most at once beyond what it was started with: the signals' wake-up pipe,
// the event loop's, the device listing's watch, the port and its lock file, the log, the update
// file and its second reading, and a few the libraries keep.
inline constexpr int kDescriptorsForOneRun = 10;

// The open-file limit (ulimit -n) and how many more descriptors this process may open under it;
// both capped where the limit is far beyond any need.
int DescriptorLimit();
int FreeDescriptors();
