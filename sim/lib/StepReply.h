// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "CFaultState.h"
#include "SimTypes.h"

class CDeviceContext;

// The bytes and the sending they cost, as the step's faults shape a device's answer.
// Returns the first byte that goes out, or -1 when nothing does.
int SendStepReply(CDeviceContext& context, const SStepActions& actions,
                  std::vector<uint8_t> abyReply, SimTime tReady, int nWorkMs = 0);

// The step a command byte stands for, or false when the byte is none.
bool FindCommandStep(uint8_t byValue, ESimStep& eStep);
