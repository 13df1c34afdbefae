// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>

// Within the Win32 bodies: an event set at every stop request, so that a wait for other handles
// wakes for it too; null before the requests are installed. Auto-reset: a wait that saw it waits
// again for the next request.
HANDLE StopWakeEvent();

// The environment entry that hands a run this program started the handle of its end of the pipe
// its requests come through: one byte per request, its EStopRequest number; the pipe's end is
// the parent's end.
inline constexpr const wchar_t* kSpawnedByVariable = L"KELVORAN_SPAWNED_BY";
