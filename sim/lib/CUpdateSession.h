// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "CFaultState.h"
#include "SimTypes.h"

class CDeviceContext;

// The frames of one update as the device takes them: their positions, tries and answers.
class CUpdateSession {
public:
    void Begin();
    // Faults of the frame whose bytes are arriving now.
    SStepActions FrameActions(const CFaultState& faults) const;
    // Answers a whole frame and records it.
    void AnswerFrame(CDeviceContext& context, const SStepActions& actions,
                     const std::vector<uint8_t>& abyFrame, SimTime tNow);
    // Ends the update; true when it was accepted (its last frame acknowledged).
    bool End();

private:
    int m_nIndex = 0;
    int m_nTry = 0;
    bool m_bLastAcknowledged = false;
    bool m_bOpen = false;
};
