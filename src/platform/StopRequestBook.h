// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StopRequest.h"

// What every system's body of the stop requests keeps alike: the requests in the order they came,
// the rule that a second one ends the program at once, and the last words. The rest of
// StopRequest.h but installing and waiting is defined with it.

// Notes a request as it came; true when it is to end the program at once.
bool NoteStopRequest(EStopRequest request);
// The first request taken; Interrupt while none came.
EStopRequest FirstStopRequest();
// Says the last words set, on the thread that takes the requests, before the program ends.
void SayLastWords();
