// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/SCliOptions.h"

class CConsoleOutput;

// `check`: the update file read as the family's update would read it, with no device, port or
// discovery. Exit 0 when the update would take the file (warnings on stderr), 1 with the update's
// text and the place of the first problem when it would refuse it.
int RunCheck(const SCliOptions& options, CConsoleOutput& output);
