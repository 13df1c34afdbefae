#include "COrniiiProtocol.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"
#include "StepReply.h"

COrniiiProtocol::COrniiiProtocol(CDeviceContext& context)
    : m_context(context), m_bRepairMode(context.Options().bStartInRepairMode) {}

void COrniiiProtocol::OnByte(uint8_t byValue, SimTime tArrival) {
    if (m_ePhase != EPhase::Records) {
        HandleCommand(byValue, tArrival);
        return;
    }
    if (m_assembler.Size() == 0) {
        m_recordActions = m_session.FrameActions(m_context.Faults());
    }
    HandleBurst(m_assembler.Add(byValue, tArrival), tArrival);
}

void COrniiiProtocol::OnTimer(SimTime tNow) {
    if (m_ePhase == EPhase::Records) {
        HandleBurst(m_assembler.Check(tNow), tNow);
    }
}

std::optional<SimTime> COrniiiProtocol::Deadline() const {
    return m_ePhase == EPhase::Records ? m_assembler.Deadline() : std::nullopt;
}

void COrniiiProtocol::OnPowerUp() {
    m_ePhase = EPhase::Idle;
    m_assembler.Reset();
    m_session.End();
}

void COrniiiProtocol::HandleBurst(const SBurst& burst, SimTime tNow) {
    switch (burst.eKind) {
        case SBurst::EKind::Frame:
            m_session.AnswerFrame(m_context, m_recordActions, burst.abyBytes, tNow);
            break;
        case SBurst::EKind::Commands:
            EndUpdate();
            for (uint8_t byValue : burst.abyBytes) {
                HandleCommand(byValue, tNow);
            }
            break;
        case SBurst::EKind::Open:
        case SBurst::EKind::Dropped:
            break;
    }
}

void COrniiiProtocol::EndUpdate() {
    m_ePhase = EPhase::Idle;
    if (m_session.End()) {
        m_bRepairMode = false;
        m_context.SetVersion(m_context.Options().abyUpdatedVersion);
    }
}

void COrniiiProtocol::HandleCommand(uint8_t byValue, SimTime tArrival) {
    ESimStep eStep{};
    if (!FindCommandStep(byValue, eStep)) {
        return;
    }
    const SStepActions actions = m_context.Faults().TakeCommand(eStep);
    if (!Accepts(eStep)) {
        return;
    }
    if (eStep == ESimStep::Restart) {
        Restart(actions, tArrival);
        return;
    }
    const int nWorkMs = eStep == ESimStep::Erase ? m_context.Options().nEraseMs : 0;
    SendStepReply(m_context, actions, AnswerTo(eStep), tArrival, nWorkMs);
}

bool COrniiiProtocol::Accepts(ESimStep eStep) const {
    switch (eStep) {
        case ESimStep::Restart:
            return !m_bRepairMode;
        case ESimStep::Start:
            return m_bRepairMode;
        case ESimStep::Erase:
            return m_bRepairMode && m_ePhase == EPhase::Started;
        default:
            return true;
    }
}

void COrniiiProtocol::Restart(const SStepActions& actions, SimTime tArrival) {
    if (actions.bSilent) {
        return;
    }
    if (SendStepReply(m_context, actions, {kSimRestartAnswer}, tArrival) < 0) {
        return;
    }
    m_bRepairMode = true;
    m_context.HangUpAfterReply(!m_context.Faults().Plan().bNeverReturns);
}

std::vector<uint8_t> COrniiiProtocol::AnswerTo(ESimStep eStep) {
    switch (eStep) {
        case ESimStep::Ping:
            return {kSimOrniiiPingAnswer};
        case ESimStep::Version: {
            const SVersionBytes abyVersion = m_context.Version();
            return {abyVersion.begin(), abyVersion.end()};
        }
        case ESimStep::Start:
            m_ePhase = EPhase::Started;
            return {kSimStartAnswer};
        case ESimStep::Erase:
            m_ePhase = EPhase::Records;
            m_session.Begin();
            return {kSimEraseAnswer};
        case ESimStep::Restart:
        case ESimStep::Frame:
            break;
    }
    return {};
}
