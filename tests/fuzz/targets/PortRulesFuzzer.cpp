// SPDX-License-Identifier: GPL-3.0-or-later
// The attach rules on any friendly name and device path: a port name found is a piece of the
// friendly name that starts at a "COM" and stops before the first ")" after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "serial/AttachRules.h"
#include "serial/PortName.h"

namespace {

// Splits the input into a friendly name and a device path and checks properties that must hold for
// any text. The name goes through both port-name finders, the path through both path tests and
// PortNameForDevice. A broken property aborts, which libFuzzer reports as a crash.
QString ConsumeText(FuzzedDataProvider& provider) {
    const std::string strBytes = provider.ConsumeRandomLengthString(512);
    return QString::fromUtf8(strBytes.data(), static_cast<qsizetype>(strBytes.size()));
}

void CheckAdapterPortName(const QString& strFriendlyName) {
    const QString strPort = UsbAdapterPortName(strFriendlyName);
    if (strPort.contains(u')') || (!strPort.isEmpty() && !strFriendlyName.contains(strPort))) {
        std::abort();
    }
    // indexOf gives -1 without a "COM", and the clamp to 0 then searches the whole name. In "A)
    // COM3" the search starts at 3 and finds no ")", so the port must be empty.
    const bool bHasClose =
        strFriendlyName.mid(std::max<qsizetype>(strFriendlyName.indexOf(u"COM"), 0)).contains(u')');
    if (!bHasClose && !strPort.isEmpty()) {
        std::abort();
    }
}

void CheckOrniiiPortName(const QString& strFriendlyName) {
    const std::optional<QString> port = OrniiiPortName(strFriendlyName);
    if (!port) {
        return;
    }
    if (!port->startsWith(u"COM") || port->contains(u')') ||
        !strFriendlyName.contains(u'(' + *port + u')')) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzedDataProvider provider(pData, nSize);
    const QString strFriendlyName = ConsumeText(provider);
    const QString strDevicePath = ConsumeText(provider);

    CheckAdapterPortName(strFriendlyName);
    CheckOrniiiPortName(strFriendlyName);
    // mid(1) leaves out the first character, so a match at position 0 alone does not count.
    if (IsUsbAdapterPath(strDevicePath) && !strDevicePath.mid(1).contains(u"vid_10c")) {
        std::abort();
    }
    if (IsOrniiiPortPath(strDevicePath) && !strDevicePath.toUpper().contains(kOrniiiPortId)) {
        std::abort();
    }
    const QString strPortName = PortNameForDevice(strDevicePath);
    if (!strPortName.contains(strDevicePath)) {
        std::abort();
    }
    return 0;
}
