// SPDX-License-Identifier: GPL-3.0-or-later
#include "COrniiiProtocol.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"
#include "StepReply.h"

// Carries out single-byte commands under a repair-mode flag that decides which of them get a
// reply. Restart is taken outside repair mode and sets the flag, Start and Erase only inside it,
// and Erase only in the phase that follows Start. An accepted update clears the flag through
// OnUpdateAccepted.
COrniiiProtocol::COrniiiProtocol(CDeviceContext& context)
    : CFramedProtocol(context, EFrameRule::FixedLength, kSimOrniiiPingAnswer),
      m_bRepairMode(context.Options().bStartInRepairMode) {}

void COrniiiProtocol::HandleCommand(uint8_t byValue, SimTime tArrival, bool) {
    ESimStep eStep{};
    if (!FindCommandStep(byValue, eStep)) {
        return;
    }
    // The fault state is asked before Accepts, so a command the current mode refuses passes
    // through TakeCommand too.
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
    // A negative result leaves the device in its old mode and on its line, as a silent fault does.
    if (SendStepReply(m_context, actions, {kSimRestartAnswer}, tArrival) < 0) {
        return;
    }
    m_bRepairMode = true;
    if (m_context.Options().bRestartInPlace) {
        m_context.RestartInPlaceAfterReply();
        return;
    }
    m_context.HangUpAfterReply(!m_context.Faults().Plan().bNeverReturns);
}
