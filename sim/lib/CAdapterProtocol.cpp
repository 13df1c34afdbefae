// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAdapterProtocol.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"
#include "StepReply.h"

// Serves a device behind an echoing adapter: a byte is echoed first, as far as the faults allow,
// and then a known command is answered through SendStepReply. The family picks the frame rule and
// ping answer for the base class, which gathers frames and calls back here for echoes and
// commands.
CAdapterProtocol::CAdapterProtocol(ESimFamily eFamily, CDeviceContext& context)
    : CFramedProtocol(
          context, eFamily == ESimFamily::Zoke ? EFrameRule::LengthPrefixed : EFrameRule::GapEnded,
          eFamily == ESimFamily::Zoke ? kSimZokPingAnswer : kSimEscPingAnswer) {}

void CAdapterProtocol::OnFrameByte(uint8_t byValue, SimTime tArrival, const SStepActions& actions,
                                   size_t nPosition) {
    Echo(byValue, tArrival, actions, nPosition);
}

void CAdapterProtocol::HandleCommand(uint8_t byValue, SimTime tArrival, bool bEchoed) {
    ESimStep eStep{};
    // Bytes that are no command, and Restart, get at most the plan's basic echo; they count as no
    // receipt.
    if (!FindCommandStep(byValue, eStep) || eStep == ESimStep::Restart) {
        // Bytes replayed from a burst were echoed by OnFrameByte on arrival, so a second echo
        // would double them.
        if (!bEchoed) {
            Echo(byValue, tArrival, m_context.Faults().Base(), 0);
        }
        return;
    }
    const SStepActions actions = m_context.Faults().TakeCommand(eStep);
    if (!bEchoed) {
        Echo(byValue, tArrival, actions, 0);
    }
    const bool bErase = eStep == ESimStep::Erase;
    // An erase without a start is echoed and counted but not answered. Returning before AnswerTo
    // also keeps the phase from moving to Frames.
    if (bErase && m_ePhase != EPhase::Started) {
        return;
    }
    const int nWorkMs = bErase ? m_context.Options().nEraseMs : 0;
    SendStepReply(m_context, actions, AnswerTo(eStep), tArrival, nWorkMs);
}

void CAdapterProtocol::Echo(uint8_t byValue, SimTime tArrival, const SStepActions& actions,
                            size_t nPosition) {
    if (actions.Echoes(nPosition)) {
        m_context.Send({byValue}, tArrival);
    }
}
