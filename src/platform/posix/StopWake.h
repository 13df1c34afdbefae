// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

// Within the POSIX bodies: readable at every stop request, so that a wait for other descriptors
// wakes for it too; -1 before the requests are installed.
int StopWakeDescriptor();
// Reads what the requests wrote, so that the descriptor waits again.
void DrainStopWake();
// The signals that a child must get unblocked and at their defaults.
void StopSignalSet(sigset_t& signals);
// The environment entry that marks a child this program started, with this process's id.
inline constexpr const char* kSpawnedByVariable = "KELVORAN_SPAWNED_BY";
