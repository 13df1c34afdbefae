// SPDX-License-Identifier: GPL-3.0-or-later
#include "DevsimArgs.h"

#include <climits>
#include <functional>
#include <map>

namespace {

constexpr int kVersionFields = 4;
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;
constexpr int kByteMax = 255;

const char* const kHelpText =
    R"(Usage: kelvoran-devsim --family esc|zoke|orniii [options]

Serves one simulated device on a pseudo-terminal until interrupted (Ctrl+C or SIGTERM), and
prints its port name. ESC and Zo-Ke devices sit behind an adapter that echoes every byte;
ORNIII devices do not echo, and restart into repair mode on a new terminal when told to.

Options:
  --family esc|zoke|orniii  the device family (required)
  --list FILE               keep the device's entry in this KELVORAN_DEVICE_LIST file while it
                            is present; other lines of the file are kept, the entry is removed
                            when the device hangs up or the program ends
  --firmware-version AA.BB.CC.DD
                            the firmware version it reports, as the window shows it: three
                            hexadecimal fields and one decimal field (default 01.02.0A.05)
  --updated-version V       the version it reports after an update it accepted (default
                            01.02.0A.06)
  --wire-time               bytes take their time on a 19200-baud line, both ways
  --trace FILE              on exit, write every byte received and sent into FILE, one a line:
                            the monotonic clock in nanoseconds, > to the device or < from it,
                            and the byte in hexadecimal
  --serial N                the n of KSIM<n> in the device path (default: the process id)
  --reenumerate-delay MS    ORNIII: how long it stays away after its restart (default 300)
  --restart-in-place        ORNIII: restarts into repair mode on the same terminal, without
                            leaving the list; it hears nothing for the reenumerate delay
  --repair-mode             ORNIII: starts in repair mode and ignores the restart command
  --never-return            ORNIII: does not come back after its restart
  --erase-ms MS             the erase after 0x31 takes this long (default 0)
  --usb                     a real USB device instead: a configfs gadget with the family's
                            identity on a free USB device controller (dummy_hcd), served on the
                            gadget's ttyGS at 19200-baud pace; unplugs unbind the controller

Faults:
  --silent                  the device answers nothing (the adapter still echoes)
  --no-echo                 the adapter echoes nothing
  --ping-answer HEX         answers the ping with this byte instead
  --short-version N         answers the version request with only N bytes
  --ignore-version          answers the ping but not the version request
  --start-answer HEX        answers 0x39 with this byte instead of 0x61
  --erase-answer HEX        answers 0x31 with this byte instead of 0x01
  --nak-frame I[:K]         answers 0x00 to the first K tries (default: every try) of frame I
                            (frames and records count from 0)
  --unplug-at-frame I       hangs up and vanishes when frame I arrives
  --ack-delay MS            acknowledges every frame MS milliseconds late
  --help                    shows this text
  --version                 shows the program's version

Example:
  kelvoran-devsim --family esc --list /tmp/devices.txt --firmware-version 01.02.0A.05
  KELVORAN_DEVICE_LIST=/tmp/devices.txt kelvoran-update-tool
)";

bool ParseInt(const QString& strText, int nBase, int nMax, int& nValue) {
    bool bOk = false;
    const int nParsed = strText.toInt(&bOk, nBase);
    if (!bOk || nParsed < 0 || nParsed > nMax) {
        return false;
    }
    nValue = nParsed;
    return true;
}

bool ParseByte(const QString& strText, uint8_t& byValue) {
    QString strDigits = strText;
    if (strDigits.startsWith("0x", Qt::CaseInsensitive)) {
        strDigits = strDigits.mid(2);
    }
    int nValue = 0;
    if (!ParseInt(strDigits, kHexBase, kByteMax, nValue)) {
        return false;
    }
    byValue = static_cast<uint8_t>(nValue);
    return true;
}

bool ParseFamily(const QString& strText, ESimFamily& eFamily) {
    static const std::map<QString, ESimFamily> kFamilies = {
        {"esc", ESimFamily::Esc}, {"zoke", ESimFamily::Zoke}, {"orniii", ESimFamily::Orniii}};
    const auto it = kFamilies.find(strText.toLower());
    if (it == kFamilies.end()) {
        return false;
    }
    eFamily = it->second;
    return true;
}

bool ParseNakFrame(const QString& strText, SFaultPlan& plan) {
    const QStringList parts = strText.split(':');
    int nFrame = 0;
    int nTries = SStepFault::kAlways;
    if (parts.size() > 2 || !ParseInt(parts[0], kDecimalBase, INT_MAX, nFrame) ||
        (parts.size() == 2 && !ParseInt(parts[1], kDecimalBase, INT_MAX, nTries))) {
        return false;
    }
    plan.Add(SFaultPlan::NakFrame(nFrame, nTries));
    return true;
}

using ValueHandler = std::function<bool(const QString&, SDevsimConfig&)>;
using FlagHandler = std::function<void(SDevsimConfig&)>;

bool AddByteFault(const QString& strValue, SDevsimConfig& config, ESimStep eStep) {
    uint8_t byValue = 0;
    if (!ParseByte(strValue, byValue)) {
        return false;
    }
    config.plan.Add(SFaultPlan::OtherByteAt(eStep, byValue));
    return true;
}

bool ParseMs(const QString& strValue, int& nMs) {
    return ParseInt(strValue, kDecimalBase, INT_MAX, nMs);
}

const std::map<QString, ValueHandler>& ValueOptions() {
    static const std::map<QString, ValueHandler> kOptions = {
        {"--family",
         [](const QString& v, SDevsimConfig& c) { return ParseFamily(v, c.options.eFamily); }},
        {"--list",
         [](const QString& v, SDevsimConfig& c) {
             c.options.strListFile = v;
             return !v.isEmpty();
         }},
        {"--firmware-version",
         [](const QString& v, SDevsimConfig& c) {
             return ParseVersionText(v, c.options.abyVersion);
         }},
        {"--updated-version",
         [](const QString& v, SDevsimConfig& c) {
             return ParseVersionText(v, c.options.abyUpdatedVersion);
         }},
        {"--serial",
         [](const QString& v, SDevsimConfig& c) {
             return ParseInt(v, kDecimalBase, INT_MAX, c.options.nSerial);
         }},
        {"--reenumerate-delay",
         [](const QString& v, SDevsimConfig& c) {
             return ParseMs(v, c.options.nReenumerateDelayMs);
         }},
        {"--erase-ms",
         [](const QString& v, SDevsimConfig& c) { return ParseMs(v, c.options.nEraseMs); }},
        {"--ping-answer",
         [](const QString& v, SDevsimConfig& c) { return AddByteFault(v, c, ESimStep::Ping); }},
        {"--start-answer",
         [](const QString& v, SDevsimConfig& c) { return AddByteFault(v, c, ESimStep::Start); }},
        {"--erase-answer",
         [](const QString& v, SDevsimConfig& c) { return AddByteFault(v, c, ESimStep::Erase); }},
        {"--short-version",
         [](const QString& v, SDevsimConfig& c) {
             int nBytes = 0;
             if (!ParseInt(v, kDecimalBase, kVersionFields + 3, nBytes)) {
                 return false;
             }
             c.plan.Add(SFaultPlan::ShortReplyAt(ESimStep::Version, nBytes));
             return true;
         }},
        {"--nak-frame",
         [](const QString& v, SDevsimConfig& c) { return ParseNakFrame(v, c.plan); }},
        {"--unplug-at-frame",
         [](const QString& v, SDevsimConfig& c) {
             int nFrame = 0;
             if (!ParseInt(v, kDecimalBase, INT_MAX, nFrame)) {
                 return false;
             }
             c.plan.Add(SFaultPlan::UnplugAt(ESimStep::Frame, nFrame));
             return true;
         }},
        {"--trace",
         [](const QString& v, SDevsimConfig& c) {
             c.strTraceFile = v;
             return !v.isEmpty();
         }},
        {"--ack-delay",
         [](const QString& v, SDevsimConfig& c) {
             int nMs = 0;
             if (!ParseMs(v, nMs)) {
                 return false;
             }
             c.plan.Add(SFaultPlan::DelayAt(ESimStep::Frame, nMs, SStepFault::kAlways));
             return true;
         }},
    };
    return kOptions;
}

const std::map<QString, FlagHandler>& FlagOptions() {
    static const std::map<QString, FlagHandler> kFlags = {
        {"--help", [](SDevsimConfig& c) { c.bHelp = true; }},
        {"--version", [](SDevsimConfig& c) { c.bVersion = true; }},
        {"--wire-time", [](SDevsimConfig& c) { c.options.bWireTime = true; }},
        // A gadget's line has no baud rate of its own: the wire model keeps the pace.
        {"--usb",
         [](SDevsimConfig& c) {
             c.options.bUsb = true;
             c.options.bWireTime = true;
         }},
        {"--repair-mode", [](SDevsimConfig& c) { c.options.bStartInRepairMode = true; }},
        {"--restart-in-place", [](SDevsimConfig& c) { c.options.bRestartInPlace = true; }},
        {"--never-return", [](SDevsimConfig& c) { c.plan.bNeverReturns = true; }},
        {"--silent", [](SDevsimConfig& c) { c.plan.bSilent = true; }},
        {"--no-echo", [](SDevsimConfig& c) { c.plan.bNoEcho = true; }},
        {"--ignore-version",
         [](SDevsimConfig& c) { c.plan.Add(SFaultPlan::SilenceAt(ESimStep::Version)); }},
    };
    return kFlags;
}

bool ParseOne(const QStringList& args, qsizetype& i, SDevsimConfig& config, QString& strError) {
    const QString& strName = args[i];
    if (const auto flag = FlagOptions().find(strName); flag != FlagOptions().end()) {
        flag->second(config);
        return true;
    }
    const auto option = ValueOptions().find(strName);
    if (option == ValueOptions().end()) {
        strError = QStringLiteral("unknown option %1").arg(strName);
        return false;
    }
    if (++i >= args.size()) {
        strError = QStringLiteral("%1 needs a value").arg(strName);
        return false;
    }
    if (!option->second(args[i], config)) {
        strError = QStringLiteral("bad value for %1: %2").arg(strName, args[i]);
        return false;
    }
    return true;
}

}  // namespace

bool ParseVersionText(const QString& strText, SVersionBytes& abyVersion) {
    const QStringList fields = strText.split('.');
    if (fields.size() != kVersionFields) {
        return false;
    }
    SVersionBytes abyParsed = abyVersion;
    for (int i = 0; i < kVersionFields; ++i) {
        int nValue = 0;
        const int nBase = i == kVersionFields - 1 ? kDecimalBase : kHexBase;
        if (!ParseInt(fields[i], nBase, kByteMax, nValue)) {
            return false;
        }
        abyParsed[static_cast<size_t>(i)] = static_cast<uint8_t>(nValue);
    }
    abyVersion = abyParsed;
    return true;
}

bool ParseDevsimArgs(const QStringList& args, SDevsimConfig& config, QString& strError) {
    bool bFamilyGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bFamilyGiven = bFamilyGiven || args[i] == "--family";
        if (!ParseOne(args, i, config, strError)) {
            return false;
        }
    }
    if (!bFamilyGiven && !config.bHelp && !config.bVersion) {
        strError = QStringLiteral("--family is required");
        return false;
    }
    return true;
}

QString DevsimHelpText() {
    return QString::fromUtf8(kHelpText);
}

QString DevsimVersionText() {
    return QStringLiteral("kelvoran-devsim %1\nLicense GPL-3.0-or-later\n").arg(KELVORAN_VERSION);
}
