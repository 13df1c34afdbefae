// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <memory>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"

// The controller on a recording host, with discovery that sees only the simulated devices of
// this bench.
class CLinkBench {
public:
    CLinkBench();
    ~CLinkBench();
    CLinkBench(const CLinkBench&) = delete;
    CLinkBench& operator=(const CLinkBench&) = delete;

    // Starts a device of the family and makes it present.
    CDeviceSimulator& Plug(ESimFamily eFamily);
    // Clicks the family's button.
    void Select(ESimFamily eFamily);
    // One tick of the poll timer; returns how long it held the thread, in ms.
    qint64 Tick();
    // The paint the window runs after an invalidation.
    void Paint() { dlg.OnPaint(); }

    // How many version requests the device received since its records were last cleared.
    int VersionRequests() const;
    // Whether every invalidation so far covered exactly the lamp area.
    bool OnlyLampsInvalidated() const;
    // The colours of the two lamps as the last paint drew them.
    SRgb UsbLamp() const;
    SRgb DeviceLamp() const;
    QString VersionText() const;
    QString StatusText() const;

    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg{host};
    std::unique_ptr<CDeviceSimulator> sim;
    std::shared_ptr<CSimDeviceSource> source = std::make_shared<CSimDeviceSource>();
};

// The default simulated version as the window shows it.
inline const QString kSimVersionText = QStringLiteral("01.02.0A.05");
// How much longer than its limit a wait may take on a loaded machine.
inline constexpr qint64 kWaitMarginMs = 400;
