// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/SCliOptions.h"

class CConsoleOutput;

// update on several devices at once: one process of this program per port, each itself run with
// that --port and --json, so that a device that fails, vanishes or takes its process down leaves
// the others alone. Their events become lines led by the port (or pass through with --json),
// then a table (or a summary event). As many run at once as the open-file limit leaves room for.
// Each Ctrl+C, SIGTERM or SIGHUP is passed on to every run. The exit status.
int RunOnSeveralDevices(const SCliOptions& options, const std::vector<std::string>& ports,
                        CConsoleOutput& output);
