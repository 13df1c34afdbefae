// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimDeviceEntry.h"

#include <atomic>

namespace {

constexpr auto kAdapterIdentity = "vid_10c4&pid_ea60";
constexpr auto kOrniiiIdentity = "vid_0483&pid_5740";
constexpr auto kInterfaceClass = "{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
constexpr auto kAdapterName = "Kelvoran Simulated Adapter";
constexpr auto kOrniiiName = "Kelvoran Simulated ORNIII Port";

}  // namespace

const char* SimProductName(ESimFamily eFamily) {
    return eFamily == ESimFamily::Orniii ? kOrniiiName : kAdapterName;
}

QString MakeSimDevicePath(ESimFamily eFamily, int nSerial) {
    const char* pIdentity = eFamily == ESimFamily::Orniii ? kOrniiiIdentity : kAdapterIdentity;
    return QStringLiteral("\\\\?\\usb#%1#KSIM%2#%3")
        .arg(QLatin1String(pIdentity))
        .arg(nSerial)
        .arg(QLatin1String(kInterfaceClass));
}

QString MakeSimPortName(const QString& strSlavePath) {
    return QStringLiteral("COM:") + strSlavePath;
}

// Bus 0 is no bus a real machine numbers, so a simulated socket is never mistaken for a real one.
SUsbLocation MakeSimLocation(int nSerial) {
    return SUsbLocation{QStringLiteral("0-%1").arg(nSerial).toStdString(),
                        QStringLiteral("KSIM%1").arg(nSerial).toStdString()};
}

SSerInfo MakeSimDeviceEntry(ESimFamily eFamily, int nSerial, const QString& strSlavePath) {
    return SSerInfo{MakeSimDevicePath(eFamily, nSerial).toStdString(),
                    QStringLiteral("%1 (%2)")
                        .arg(QLatin1String(SimProductName(eFamily)), MakeSimPortName(strSlavePath))
                        .toStdString(),
                    MakeSimLocation(nSerial)};
}

int NextSimSerial() {
    static std::atomic<int> nNext{1};
    return nNext++;
}
