// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "app/SRect.h"
#include "serial/CSerialPort.h"
#include "ui/SUiTexts.h"

class CDialogHost;

// The main dialog: all program state and all logic. Its window is a CDialogHost; the window
// delivers events to the On... operations. The data members are public so that front ends and
// tests can observe the state the way the window shows it.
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
    // What the three family buttons do, for the family of the given kind.
    void SelectDeviceKind(int32_t nDeviceKind);
    void OnBnClickedUpdate();

    // Texts, lamps and status line.
    void LoadUiTexts();
    void UpdateStatusText();

    // Adapter discovery. The ORNIII attach takes only a port of the device at the location given;
    // an unknown location takes any.
    bool AttachUsbAdapter();
    bool AttachOrniiiPort(const SUsbLocation& wanted = {});

    // Link monitoring.
    void PollEscLink();
    void PollZokLink();
    void PollOrniiiLink();
    bool QueryFirmwareVersion();

    // Update runs.
    void RunEscUpdate();
    void RunZokUpdate();
    void RunOrniiiUpdate();
    bool RestartIntoRepairMode();

    CDialogHost& m_host;

    int m_hIcon;
    SUiTexts m_ui;
    SRect m_rcUsbLamp;
    SRect m_rcDeviceLamp;
    SRect m_rcLamps;
    uint8_t m_nLinkState = 0;
    uint8_t m_nShownLinkState = 0;
    uint8_t m_bPortOpen = 0;
    CSerialPort m_port;
    // Where the port last attached sits, so that a device is found again after its restart.
    SUsbLocation m_usbLocation;
    int32_t m_bRefreshVersion = 0;
    uint8_t m_abyVersion[8] = {};
    int32_t m_nDeviceKind;
    int32_t m_nBaudRate;
};
