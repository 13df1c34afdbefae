// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PortInUse.h"

#include "cli/CliTexts.h"
#include "cli/FillText.h"
#include "platform/PortAccess.h"
#include "serial/AttachRules.h"
#include "serial/CSerialPort.h"
#include "serial/PortName.h"

namespace {

// The same open as an attach routine's, closed at once.
bool OpensNow(const std::string& strPortName) {
    CSerialPort port;
    return port.Open(strPortName, true, kLineBaudRate);
}

// A terminal this user may open that refuses to open now: held exclusively, or locked as the
// attach routines' open locks it. A device that is no terminal is not a port.
bool IsHeldElsewhere(const std::string& strPortName, const std::string& strDevice) {
    switch (ProbePortDevice(strDevice)) {
        case EPortProbe::Busy:
            return true;
        case EPortProbe::Terminal:
            return !OpensNow(strPortName);
        case EPortProbe::NotOpenable:
        case EPortProbe::NoTerminal:
            break;
    }
    return false;
}

std::string HolderList(const std::string& strDevice) {
    std::string strList;
    for (const SPortHolder& holder : ProgramsHoldingDevice(strDevice)) {
        if (!strList.empty()) {
            strList += clitext::kPortHolderSeparator;
        }
        strList +=
            FillText(clitext::kPortHolder, {holder.strProgram, DecimalText(holder.nProcessId)});
    }
    return strList;
}

}  // namespace

std::optional<std::string> PortInUseHintFor(const std::string& strPortName) {
    const std::string strDevice = DeviceForPortName(strPortName);
    if (strDevice.empty() || !IsHeldElsewhere(strPortName, strDevice)) {
        return std::nullopt;
    }
    const std::string strHolders = HolderList(strDevice);
    if (strHolders.empty()) {
        return FillText(clitext::kPortInUseHint, {strDevice});
    }
    return FillText(clitext::kPortInUseByHint, {strDevice, strHolders});
}
