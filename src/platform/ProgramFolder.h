// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The folder that holds the running program's executable (where its text file JapHugm.ini
// lies), without a trailing separator; empty when the system does not tell it.
std::string ProgramFolder();
