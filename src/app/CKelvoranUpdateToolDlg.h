// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/SAttachedPort.h"
#include "common/ControlIds.h"
#include "common/SRect.h"
#include "serial/CSerialPort.h"
#include "ui/SUiTexts.h"
#include "update/RunEnd.h"

class CDialogHost;
class CFrameSource;
class CRunProgress;
struct SControllerSetUp;
struct SDeviceFamily;
struct SFileCount;
struct SStatusTexts;

// The main dialog: all program state and all logic. Its window is a CDialogHost; the window
// delivers events to the On... operations. Only its own methods change its state; hosts and tests
// read it through the getters, and tests set a state up through SetUpController.
//
// One class over the files of its subsystems, one section each:
//   app/CKelvoranUpdateToolDlg.cpp   start-up, window events, family choice, the link state
//   app/UiTexts.cpp                  the texts
//   app/LampsAndStatus.cpp           lamps and status line
//   app/AdapterDiscovery.cpp         adapter discovery
//   app/LinkPolls.cpp                the link polls of the three families
//   app/VersionQuery.cpp             the firmware version query
//   app/RunSteps.cpp                 the steps every update run shares
//   app/EscZokEngine.cpp             the ESC and Zo-Ke engine
//   app/OrniiiEngine.cpp             the ORNIII engine
//   app/RepairModeRestart.cpp        the ORNIII restart and the wait for its repair mode
class CKelvoranUpdateToolDlg {
public:
    explicit CKelvoranUpdateToolDlg(CDialogHost& host);
    ~CKelvoranUpdateToolDlg();
    CKelvoranUpdateToolDlg(const CKelvoranUpdateToolDlg&) = delete;
    CKelvoranUpdateToolDlg& operator=(const CKelvoranUpdateToolDlg&) = delete;

    // Window events.
    bool OnInitDialog();
    void OnSysCommand(unsigned nId);
    void OnPaint();
    // The lamps alone, for a repaint that no change of the link state asked for.
    void DrawLamps();
    int OnQueryDragIcon() const { return m_hIcon; }
    void OnTimer(uintptr_t nIdEvent);
    void OnBnClickedEsc();
    void OnBnClickedZok();
    void OnBnClickedOrniii();
    // What the three family buttons do, for the family of the given kind; any other kind selects
    // none.
    void SelectDeviceKind(int32_t nDeviceKind);
    void OnBnClickedUpdate();

    // Texts, lamps and status line.
    void LoadUiTexts();
    void UpdateStatusText();

    // Adapter discovery. The ORNIII attach takes only a port of the device at the location given;
    // an unknown location takes any.
    bool AttachUsbAdapter();
    bool AttachOrniiiPort(const SUsbLocation& wanted = {});

    // Link monitoring, the machine of the family given.
    void PollEscZokLink(const SDeviceFamily& family);
    void PollOrniiiLink(const SDeviceFamily& family);
    bool QueryFirmwareVersion();

    // Update runs of the family given; each returns how it ended, which LastRunEnd keeps after a
    // press of Update.
    ERunEnd RunEscZokUpdate(const SDeviceFamily& family);
    ERunEnd RunOrniiiUpdate(const SDeviceFamily& family);
    bool RestartIntoRepairMode();

    // The state, as the window shows it.
    const SUiTexts& Texts() const { return m_ui; }
    const SRect& UsbLampRect() const { return m_rcUsbLamp; }
    const SRect& DeviceLampRect() const { return m_rcDeviceLamp; }
    const SRect& LampsRect() const { return m_rcLamps; }
    ELinkState LinkState() const { return m_nLinkState; }
    ELinkState ShownLinkState() const { return m_nShownLinkState; }
    uint8_t PortOpenFlag() const { return m_bPortOpen; }
    const CSerialPort& Port() const { return m_port; }
    // The port the attach routines opened; null while the port is closed.
    const SAttachedPort* AttachedPort() const { return m_port.IsOpen() ? &m_attached : nullptr; }
    int32_t RefreshVersionFlag() const { return m_bRefreshVersion; }
    const uint8_t (&Version() const)[8] { return m_abyVersion; }
    // The selected family; null before the first choice.
    const SDeviceFamily* Family() const { return m_pFamily; }
    int32_t DeviceKind() const;
    int32_t BaudRate() const { return m_nBaudRate; }
    // How the last press of Update ended; NotRun before the first.
    ERunEnd LastRunEnd() const { return m_lastRunEnd; }
    // The SHA-256 of the update file as that run counted it, which is what it sent when it
    // succeeded; empty when it read no file to its end.
    const std::vector<uint8_t>& LastRunFileSha256() const { return m_lastRunFileSha256; }

private:
    // The tests' one seam (tests/support/ControllerSetUp.h).
    friend void SetUpController(CKelvoranUpdateToolDlg& dlg, const SControllerSetUp& setUp);
    friend CSerialPort& ControllerPort(CKelvoranUpdateToolDlg& dlg);

    // How a new link state reaches the lamps.
    enum class ELampRepaint {
        OnChange,     // only when the state changes
        Always,       // also when it stays
        AlreadyAsked  // the caller has invalidated them already
    };
    // The one place the link state changes.
    void SetLinkState(ELinkState state, ELampRepaint repaint = ELampRepaint::OnChange);
    void RepaintLamps();
    // The one place the shown link state changes, with the status line that shows it.
    void ShowLinkState(ELinkState state, const SStatusTexts& texts);

    // Link monitoring.
    void AttachEscZokAdapter();
    void QueryVersionInEscZokLink();
    void LoseLink();

    // Steps every run shares.
    std::optional<ERunEnd> CheckLinkForRun() const;
    ERunEnd TellRunEnd(ERunEnd end);
    ERunEnd EndRun(ERunEnd end, const SDeviceFamily& family);
    void EndUpdate(const SDeviceFamily& family);

    // The ESC and Zo-Ke engine.
    bool TakeOverPort();
    void ShowTransferring();
    std::optional<ERunEnd> SendAllFrames(CFrameSource& source, CRunProgress& progress);

    // The ORNIII engine.
    std::optional<ERunEnd> UpdateOrniiiDevice(CFrameSource& source, const SFileCount& count);
    std::optional<ERunEnd> SendOrniiiRecords(CFrameSource& source, const SFileCount& count);
    std::optional<ERunEnd> SendEachRecord(CFrameSource& source, CRunProgress& progress);
    bool SendRestartCommand();
    void WaitForRepairModePort(const SUsbLocation& restarted, bool bMayAttach, uint32_t nStartTick);

    CDialogHost& m_host;

    int m_hIcon;
    SUiTexts m_ui;
    SRect m_rcUsbLamp;
    SRect m_rcDeviceLamp;
    SRect m_rcLamps;
    ELinkState m_nLinkState = LINK_NONE;
    ELinkState m_nShownLinkState = LINK_NONE;
    uint8_t m_bPortOpen = 0;
    CSerialPort m_port;
    // Where the port last attached sits, so that a device is found again after its restart.
    SUsbLocation m_usbLocation;
    SAttachedPort m_attached;
    int32_t m_bRefreshVersion = 0;
    uint8_t m_abyVersion[8] = {};
    const SDeviceFamily* m_pFamily = nullptr;
    int32_t m_nBaudRate;
    ERunEnd m_lastRunEnd = ERunEnd::NotRun;
    std::vector<uint8_t> m_lastRunFileSha256;
};
