#pragma once

#include "CDeviceProtocol.h"
#include "CFrameAssembler.h"
#include "CUpdateSession.h"

class CDeviceContext;

// An ORNIII device on its own USB serial port: no echo, a restart into repair mode.
class COrniiiProtocol : public CDeviceProtocol {
public:
    explicit COrniiiProtocol(CDeviceContext& context);

    void OnByte(uint8_t byValue, SimTime tArrival) override;
    void OnTimer(SimTime tNow) override;
    std::optional<SimTime> Deadline() const override;
    void OnPowerUp() override;
    bool InRepairMode() const override { return m_bRepairMode; }

private:
    enum class EPhase { Idle, Started, Records };

    void HandleBurst(const SBurst& burst, SimTime tNow);
    void HandleCommand(uint8_t byValue, SimTime tArrival);
    void Restart(const SStepActions& actions, SimTime tArrival);
    bool Accepts(ESimStep eStep) const;
    std::vector<uint8_t> AnswerTo(ESimStep eStep);
    void EndUpdate();

    CDeviceContext& m_context;
    bool m_bRepairMode;
    EPhase m_ePhase = EPhase::Idle;
    CFrameAssembler m_assembler{EFrameRule::FixedLength};
    CUpdateSession m_session;
    SStepActions m_recordActions;
};
