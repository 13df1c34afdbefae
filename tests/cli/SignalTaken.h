// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// True once the process has taken the signal sent to it: the kernel no longer holds it pending.
// Two signals of one number sent before that would count as one.
bool WaitUntilSignalTaken(qint64 nPid, int nSignal);
