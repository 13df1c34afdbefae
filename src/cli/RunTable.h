// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/RunEvents.h"

// The table after a run on several devices: a header, then one row per device in the order the
// ports were given, the columns aligned; the message, of any length, stands last.
std::vector<std::string> RunTableLines(const std::vector<SRunEnd>& runs);
