// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommands.h"

#include <memory>

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "app/MessageTexts.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleHost.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliTexts.h"
#include "cli/DeviceFit.h"
#include "cli/GivenPort.h"
#include "cli/InterruptRequest.h"
#include "cli/PermissionHint.h"
#include "cli/UpdateFile.h"
#include "serial/CSerialPort.h"
#include "serial/DeviceDiscovery.h"

namespace {

// Opens the window, selects the family and lets the poll run until the device answers or the
// wait is over. True when it answers.
bool WaitForDevice(CConsoleHost& host, CKelvoranUpdateToolDlg& dlg, const SCliOptions& options) {
    host.Deliver([&] { dlg.OnInitDialog(); });
    host.Deliver([&] { dlg.SelectDeviceKind(options.nDeviceKind); });
    return host.RunUntil([&] { return dlg.LinkState() >= LINK_DEVICE; },
                         host.NowMs() + options.nWaitMs);
}

void UseGivenPort(const SCliOptions& options) {
    if (!options.strPort.isEmpty()) {
        CSerialPort::SetDeviceSource(std::make_shared<CGivenPortSource>(
            options.nDeviceKind, options.strPort, DefaultDeviceSource()));
    }
}

CSerInfoArray PresentDevices() {
    CSerInfoArray devices;
    CSerialPort::EnumUsbDevices(devices);
    return devices;
}

void PrintPermissionHints(int32_t nDeviceKind, CConsoleOutput& output) {
    for (const QString& strPortName : FamilyPortNames(nDeviceKind, PresentDevices())) {
        if (const auto hint = PermissionHintFor(strPortName)) {
            output.Error(*hint);
        }
    }
}

int RunList(CConsoleOutput& output) {
    for (const QString& strLine : DeviceListLines(PresentDevices())) {
        output.Line(strLine);
    }
    return kExitSuccess;
}

// Without an answer there is no version: the same words an update would have for it.
int RunVersion(const SCliOptions& options, CConsoleOutput& output) {
    CConsoleHost host(output, options.bQuiet);
    CKelvoranUpdateToolDlg dlg(host);
    host.SetController(&dlg);
    if (!WaitForDevice(host, dlg, options)) {
        if (IsInterruptRequested()) {
            output.Error(clitext::kInterrupted.toString());
            return kExitInterrupted;
        }
        output.Error(dlg.LinkState() == LINK_NONE ? msg::kUsbConnectionError.toString()
                                                  : msg::kDeviceConnectionError.toString());
        PrintPermissionHints(options.nDeviceKind, output);
        return kExitMessage;
    }
    const QString strVersion = host.GetDlgItemText(IDC_FIRMWARE_VERSION);
    if (strVersion.isEmpty()) {
        output.Error(clitext::kNoFirmwareVersion.toString());
        return kExitMessage;
    }
    if (options.bQuiet) {
        output.Line(strVersion);
    }
    return kExitSuccess;
}

// The one decision on whether a press of Update did its work.
bool IsSuccessfulUpdate(const CKelvoranUpdateToolDlg& dlg) {
    return dlg.LastRunEnd() == ERunEnd::Updated;
}

// The window's words for a file that does not open, in the family's engine.
QStringView OpenFailureText(int32_t nDeviceKind) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const ERunEnd end = pFamily != nullptr ? pFamily->fileEnds.openFailed : ERunEnd::FailToOpenFile;
    return RunEndMessage(end)->text;
}

// Update is pressed even when the device never answered: the engine then says why in its own
// words.
int RunUpdate(const SCliOptions& options, CConsoleOutput& output) {
    CUpdateFile file;
    if (!file.Open(options.strFile)) {
        output.Error(OpenFailureText(options.nDeviceKind).toString());
        output.Error(
            clitext::kFileNotOpened.toString().arg(ShownArgument(options.strFile), file.Reason()));
        return kExitMessage;
    }
    CConsoleHost host(output, options.bQuiet);
    CKelvoranUpdateToolDlg dlg(host);
    host.SetController(&dlg);
    if (!WaitForDevice(host, dlg, options) && IsInterruptRequested()) {
        output.Error(clitext::kInterrupted.toString());
        return kExitInterrupted;
    }
    host.SetFileAnswer(file.PathForEngine());
    host.Deliver([&] { dlg.OnBnClickedUpdate(); });
    if (host.StoppedRunForInterrupt()) {
        output.Error(clitext::kUpdateInterrupted.toString());
        return kExitInterrupted;
    }
    if (IsSuccessfulUpdate(dlg)) {
        return kExitSuccess;
    }
    if (!RunEndMessage(dlg.LastRunEnd())) {
        output.Error(clitext::kUpdateNotCompleted.toString());
    }
    PrintPermissionHints(options.nDeviceKind, output);
    return kExitMessage;
}

}  // namespace

int RunCliCommand(const SCliOptions& options, CConsoleOutput& output) {
    UseGivenPort(options);
    switch (options.command) {
        case ECliCommand::List:
            return RunList(output);
        case ECliCommand::Version:
            return RunVersion(options, output);
        case ECliCommand::Update:
            return RunUpdate(options, output);
    }
    return kExitUsage;
}
