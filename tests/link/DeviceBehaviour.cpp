// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceBehaviour.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"
#include "update/EscZokWire.h"

namespace {
constexpr int kHangUpSettleLimitMs = 2000;
}  // namespace

void UnplugAndSettle(CDeviceSimulator& sim) {
    const QString strTerminal = QString::fromStdString(sim.SlavePath());
    sim.Unplug();
    const QDeadlineTimer deadline(kHangUpSettleLimitMs);
    while (QFileInfo::exists(strTerminal) && !deadline.hasExpired()) {
        QThread::msleep(1);
    }
}

void ApplyDeviceBehaviour(EDevice eDevice, CDeviceSimulator& sim, CSerialPort& port) {
    SFaultPlan plan;
    const bool bZok = sim.Family() == ESimFamily::Zoke;
    switch (eDevice) {
        case EDevice::Answers:
        case EDevice::Absent:
            break;
        case EDevice::Unplugged:
            UnplugAndSettle(sim);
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
