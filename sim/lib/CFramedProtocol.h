// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "CDeviceProtocol.h"
#include "CFaultState.h"
#include "CFrameAssembler.h"
#include "CUpdateSession.h"

class CDeviceContext;

// What every family's device shares: single-byte commands until the erase is acknowledged, then
// the update's frames, gathered by the family's frame rule and answered by the update session,
// until a burst that is no frame ends the update.
class CFramedProtocol : public CDeviceProtocol {
public:
    void OnByte(uint8_t byValue, SimTime tArrival) override;
    void OnTimer(SimTime tNow) override;
    std::optional<SimTime> Deadline() const override;
    void OnPowerUp() override;

protected:
    enum class EPhase { Idle, Started, Frames };

    CFramedProtocol(CDeviceContext& context, EFrameRule eFrameRule, uint8_t byPingAnswer);

    // A command byte; bEchoed tells whether its echo already went out with the frame bytes.
    virtual void HandleCommand(uint8_t byValue, SimTime tArrival, bool bEchoed) = 0;
    // A byte of a frame as it arrives, at its position in the frame.
    virtual void OnFrameByte(uint8_t byValue, SimTime tArrival, const SStepActions& actions,
                             size_t nPosition) = 0;
    // The update the session just ended was accepted whole.
    virtual void OnUpdateAccepted() {}

    // The reply to a command that the device carries out; moves the phase on.
    std::vector<uint8_t> AnswerTo(ESimStep eStep);

    CDeviceContext& m_context;
    EPhase m_ePhase = EPhase::Idle;

private:
    void TakeFrameByte(uint8_t byValue, SimTime tArrival);
    void HandleBurst(const SBurst& burst, SimTime tNow);
    void EndUpdate();

    uint8_t m_byPingAnswer;
    CFrameAssembler m_assembler;
    CUpdateSession m_session;
    SStepActions m_frameActions;
};
