#include "DeviceBehaviour.h"

#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"

void ApplyDeviceBehaviour(EDevice eDevice, CDeviceSimulator& sim, CSerialPort& port) {
    SFaultPlan plan;
    const bool bZok = sim.Family() == ESimFamily::Zoke;
    switch (eDevice) {
        case EDevice::Answers:
        case EDevice::Absent:
            break;
        case EDevice::Unplugged:
            sim.Unplug();
            return;
        case EDevice::NoEcho:
            plan.bNoEcho = true;
            plan.bSilent = true;
            break;
        case EDevice::Silent:
            plan.bSilent = true;
            break;
        case EDevice::OtherByte:
            plan.Add(
                SFaultPlan::OtherByteAt(ESimStep::Ping, bZok ? kEscPingAnswer : kZokPingAnswer));
            break;
        case EDevice::ShortVersion:
            plan.Add(SFaultPlan::ShortReplyAt(ESimStep::Version, kVersionReplyBytes - 1));
            break;
        case EDevice::SilentVersion:
            plan.Add(SFaultPlan::SilenceAt(ESimStep::Version));
            break;
        case EDevice::PortClosedBehind:
            port.Close();
            break;
    }
    sim.SetFaultPlan(plan);
}
