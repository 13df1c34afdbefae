// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class CPseudoTerminal;

// Whether a live process holds a serial-port lock file on the terminal's name. The kernel hands
// out the number of a hung-up terminal again while the program that had it open may still keep
// its lock; such a terminal could not be opened.
bool IsTerminalLocked(const std::string& strSlavePath);

// Opens a terminal that no one holds a lock on, skipping locked ones; false when none came.
bool OpenUnlockedTerminal(CPseudoTerminal& pty);
