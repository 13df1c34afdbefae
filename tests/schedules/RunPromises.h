// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "RandomUpdateFiles.h"
#include "SRunOutcome.h"

// What every run must hold to, whatever the device did: a success only when the device got
// every frame in file order and acknowledged the last send of each; one plain message and a
// closed port (and its lock file gone) after a failure; the poll restarted with the family's
// period; the Update button enabled again. Returns what was broken, empty when nothing was.
std::vector<std::string> FindBrokenPromises(const SRunOutcome& outcome, const SUpdateFile& file);
