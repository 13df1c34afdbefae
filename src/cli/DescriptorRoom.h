// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DescriptorRoom.h"

// What one run opens at most at once beyond what it was started with: the stop requests' wake-up
// pipe, the device listing's watch, the port and its lock, the log, the update file and its
// second reading, and a few the libraries keep.
inline constexpr int kDescriptorsForOneRun = 10;
