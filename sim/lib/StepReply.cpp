// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepReply.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"

namespace {

std::vector<uint8_t> ShapeReply(const SStepActions& actions, std::vector<uint8_t> abyReply) {
    if (actions.bSilent) {
        return {};
    }
    if (actions.oOtherByte) {
        return {*actions.oOtherByte};
    }
    if (actions.oReplyBytes && *actions.oReplyBytes < static_cast<int>(abyReply.size())) {
        abyReply.resize(static_cast<size_t>(std::max(*actions.oReplyBytes, 0)));
    }
    return abyReply;
}

}  // namespace

int SendStepReply(CDeviceContext& context, const SStepActions& actions,
                  std::vector<uint8_t> abyReply, SimTime tReady, int nWorkMs) {
    if (actions.bUnplug) {
        context.UnplugNow();
        return -1;
    }
    const std::vector<uint8_t> abyShaped = ShapeReply(actions, std::move(abyReply));
    if (abyShaped.empty()) {
        return -1;
    }
    context.Send(abyShaped, tReady + std::chrono::milliseconds(nWorkMs + actions.nDelayMs));
    return abyShaped.front();
}

bool FindCommandStep(uint8_t byValue, ESimStep& eStep) {
    switch (byValue) {
        case kSimPingByte:
            eStep = ESimStep::Ping;
            return true;
        case kSimVersionRequestByte:
            eStep = ESimStep::Version;
            return true;
        case kSimStartByte:
            eStep = ESimStep::Start;
            return true;
        case kSimEraseByte:
            eStep = ESimStep::Erase;
            return true;
        case kSimRestartByte:
            eStep = ESimStep::Restart;
            return true;
        default:
            return false;
    }
}
