// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkBench.h"

#include <algorithm>

#include "SimDeviceKind.h"
#include "app/ControlIds.h"
#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"

CLinkBench::CLinkBench() {
    CSerialPort::SetDeviceSource(source);
    dlg.OnInitDialog();
}

CLinkBench::~CLinkBench() {
    dlg.m_port.Close();
    if (sim) {
        sim->Stop();
    }
    CSerialPort::SetDeviceSource(nullptr);
}

CDeviceSimulator& CLinkBench::Plug(ESimFamily eFamily) {
    sim = std::make_unique<CDeviceSimulator>(eFamily);
    sim->Start();
    source->Add(*sim);
    return *sim;
}

void CLinkBench::Select(ESimFamily eFamily) {
    dlg.SelectDeviceKind(DeviceKindOf(eFamily));
}

qint64 CLinkBench::Tick() {
    QElapsedTimer clock;
    clock.start();
    dlg.OnTimer(POLL_TIMER_ID);
    return clock.elapsed();
}

int CLinkBench::VersionRequests() const {
    const std::vector<uint8_t> received = sim->Received();
    return static_cast<int>(std::count(received.begin(), received.end(), kVersionRequestByte));
}

bool CLinkBench::OnlyLampsInvalidated() const {
    return std::all_of(host.invalidated.begin(), host.invalidated.end(),
                       [this](const SRect& rect) { return rect == dlg.m_rcLamps; });
}

SRgb CLinkBench::UsbLamp() const {
    for (auto it = host.filledRects.rbegin(); it != host.filledRects.rend(); ++it) {
        if (it->rect == dlg.m_rcUsbLamp) {
            return it->colour;
        }
    }
    return {};
}

SRgb CLinkBench::DeviceLamp() const {
    for (auto it = host.filledRects.rbegin(); it != host.filledRects.rend(); ++it) {
        if (it->rect == dlg.m_rcDeviceLamp) {
            return it->colour;
        }
    }
    return {};
}

QString CLinkBench::VersionText() const {
    return host.GetDlgItemText(IDC_FIRMWARE_VERSION);
}

QString CLinkBench::StatusText() const {
    return host.GetDlgItemText(IDC_STATUS);
}
