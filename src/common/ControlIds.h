// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Resource and control identifiers of the main dialog (template 102) and the About box (100).
enum : int {
    IDD_ABOUTBOX = 100,
    IDS_ABOUTBOX = 101,
    IDD_KELVORAN_UPDATE_TOOL_DIALOG = 102,
    IDR_MAINFRAME = 128,
    IDB_LOGO = 130,

    IDC_PROGRESS = 1000,
    IDC_LOGO = 1001,
    IDC_RADIO_ESC = 1002,
    IDC_RADIO_ZOK = 1003,
    IDC_USB_LAMP = 1004,
    IDC_DEVICE_LAMP = 1005,
    IDC_FIRMWARE_VERSION = 1006,
    IDC_UPDATE = 1007,
    IDC_GROUP_CONN_STATE = 1008,
    IDC_USB_STATE = 1009,
    IDC_DEVICE_STATE = 1010,
    IDC_GROUP_DEVICE_LINK = 1011,
    IDC_STATUS = 1012,
    IDC_GROUP_DEVICE_SELECT = 1013,
    IDC_GROUP_VERSION = 1014,
    IDC_RADIO_ORNIII = 1015,
};

// The About item of the system menu; its low four bits are free for the platform.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

inline constexpr unsigned POLL_TIMER_ID = 1;
inline constexpr unsigned kPollPeriodMs = 500;
inline constexpr unsigned kPollPeriodAfterOrniiiRunMs = 200;

// The device families' kinds, each the key of its row in the family table.
enum : int32_t { DEVICE_NONE = 0, DEVICE_ESC = 1, DEVICE_ZOKE = 2, DEVICE_ORNIII = 3 };

// How far the link to the device stands, as the lamps show it.
enum ELinkState : uint8_t {
    LINK_NONE = 0,     // no adapter attached
    LINK_ADAPTER = 1,  // the adapter is attached, the device does not answer
    LINK_DEVICE = 2,   // the device answers
    LINK_UPDATED = 3,  // an ESC or Zo-Ke device answers after its update
};
