// SPDX-License-Identifier: GPL-3.0-or-later
#include "RigFloor.h"

#include <QCoreApplication>

#include "BenchClock.h"
#include "CDeviceSimulator.h"
#include "HostRuns.h"
#include "RigCores.h"
#include "serial/CSerialPort.h"

namespace {

// Times bare record exchanges with a simulated ORNIII device and subtracts the line time of their
// bytes. The simulator starts while the thread is on the device's core, and PlaceHost moves the
// thread before the port is opened. StartTransfer's two bytes must each be answered before records
// are sent. A failed start, open, purge, write or reply gives no value.
constexpr uint32_t kBaudRate = 19200;
constexpr uint8_t kStartByte = 0x39;
constexpr uint8_t kEraseByte = 0x31;
constexpr uint8_t kRecordBytes = 24;
constexpr uint32_t kReplyTimeoutMs = 3000;
constexpr double kBitsPerByte = 10;
constexpr double kNsPerUs = 1000;
constexpr double kUsPerSecond = 1e6;

bool StartTransfer(CSerialPort& port) {
    return port.SendByte(kStartByte) && port.ReadReply(1, kReplyTimeoutMs) &&
           port.SendByte(kEraseByte) && port.ReadReply(1, kReplyTimeoutMs);
}

}  // namespace

std::optional<double> MeasureRigTurnaroundUs(int nRecords) {
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    options.bStartInRepairMode = true;
    options.bWireTime = true;
    options.nAwaitHostUs = kAwaitHostUs;
    CDeviceSimulator sim(options);
    CRigPlacement placement;
    const bool bStarted = sim.Start();
    placement.PlaceHost();
    CSerialPort port;
    if (!bStarted || !port.Open(sim.PortName().toStdString(), true, kBaudRate) ||
        !StartTransfer(port)) {
        return std::nullopt;
    }
    const uint8_t abyRecord[kRecordBytes] = {};
    const int64_t nStartNs = MonotonicNs();
    for (int i = 0; i < nRecords; ++i) {
        if (!port.Purge() || !port.Write(abyRecord, kRecordBytes) ||
            !port.ReadReply(1, kReplyTimeoutMs)) {
            return std::nullopt;
        }
    }
    // nRecords is the divisor, so it has to be above zero.
    const double dPerRecordUs = double(MonotonicNs() - nStartNs) / kNsPerUs / nRecords;
    // 24 bytes out and one back make 25 * 10 * 1000000 / 19200, about 13021 us a record.
    const double dWireUs = (kRecordBytes + 1) * kBitsPerByte * kUsPerSecond / kBaudRate;
    return dPerRecordUs - dWireUs;
}
