// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "ui/SUiTexts.h"
#include "update/RunEnd.h"

class CKelvoranUpdateToolDlg;

// Which attach routine finds the family's port.
enum class EAttachRoutine { UsbAdapter, OrniiiPort };

// Everything that sets one device family apart, in one place.
struct SDeviceFamily {
    int32_t nDeviceKind;
    EAttachRoutine attach;
    // The USB identity a port given by name is listed with.
    QStringView identity;
    uint8_t nPingAnswer;
    uint32_t nPingAnswerTimeoutMs;
    // The open-file dialog's filter, and the end of a run whose file does not open.
    QStringView strFileFilter;
    ERunEnd fileOpenFailure;
    // What the status line shows once the device answers after its update.
    QString SUiTexts::*updatedText;
    // The poll's period after a run, until the device answers again.
    unsigned nPollPeriodAfterRunMs;
    void (CKelvoranUpdateToolDlg::*poll)();
    ERunEnd (CKelvoranUpdateToolDlg::*run)();
};

// The family of a device kind; null for DEVICE_NONE and any other kind.
const SDeviceFamily* FindDeviceFamily(int32_t nDeviceKind);
