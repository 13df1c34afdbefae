// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/SCliOptions.h"

struct SCliParse {
    enum class EKind { Run, Help, Version, UsageError };
    EKind kind = EKind::Run;
    SCliOptions options;
    // For a usage error: the one line that names what is wrong.
    std::string strUsageLine;
};

// The arguments after the program's name, GNU style: options may stand before or after the
// command and take their value as the next argument or after "="; "--" ends the options. --help
// and --version win over every other word.
SCliParse ParseCliArguments(const std::vector<std::string>& args);
