// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"

// The controller, started, on a recording host, with discovery that lists the simulated device in
// use (and whatever a case adds to the source).
class CControllerRig {
public:
    CControllerRig();
    ~CControllerRig();
    CControllerRig(const CControllerRig&) = delete;
    CControllerRig& operator=(const CControllerRig&) = delete;

    static SSimOptions Options(ESimFamily eFamily);

    // Starts a device in place of the one in use; discovery lists it alone.
    CDeviceSimulator& Plug(const SSimOptions& options);
    CDeviceSimulator& Plug(ESimFamily eFamily) { return Plug(Options(eFamily)); }
    // Makes the family's device the one in use, started at its first use and kept running while
    // another family's is in use; discovery lists it alone.
    ::testing::AssertionResult Use(const SSimOptions& options);

    // Clicks the family's button.
    void Select(ESimFamily eFamily);
    // One tick of the poll timer; how long it held the thread, in ms.
    qint64 Tick();
    // Ticks, at most nMaxTicks times, until the link is in the state.
    ::testing::AssertionResult TickUntil(uint8_t nLinkState, int nMaxTicks);
    // The paint the window runs after an invalidation.
    void Paint() { dlg.OnPaint(); }
    void Prepare(const SControllerSetUp& setUp) { SetUpController(dlg, setUp); }

    // Clicks Update with the file dialog answering strAnswer (the empty text cancels); the run's
    // duration in ms.
    qint64 RunUpdate(const QString& strAnswer);
    // Forgets what the host and the device in use recorded so far.
    void ClearRecords();

    // Files in a folder of the rig's own, free to change during a run.
    QString PathInRig(const QString& strName) const { return m_dir.filePath(strName); }
    QString WriteFile(const QByteArray& content, const QString& strName = QStringLiteral("u"));

    // What the device in use received, once at least nExpected bytes (or 2 s) have passed.
    std::vector<uint8_t> Received(size_t nExpected) const;
    QByteArray ReceivedBytes() const;
    // How many version requests the device received since its records were last cleared.
    int VersionRequests() const;
    // Whether every invalidation so far covered exactly the lamp area.
    bool OnlyLampsInvalidated() const;
    // The colours of the two lamps as the last paint drew them.
    SRgb UsbLamp() const { return LastFill(dlg.UsbLampRect()); }
    SRgb DeviceLamp() const { return LastFill(dlg.DeviceLampRect()); }
    QString VersionText() const;
    QString StatusText() const;

    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg{host};
    CDeviceSimulator* sim = nullptr;
    std::shared_ptr<CSimDeviceSource> source;

private:
    void ListAlone(const CDeviceSimulator& device);
    SRgb LastFill(const SRect& rect) const;

    std::map<ESimFamily, std::unique_ptr<CDeviceSimulator>> m_devices;
    QTemporaryDir m_dir;
};

QByteArray Bytes(std::initializer_list<uint8_t> bytes);

// The default simulated version as the window shows it.
inline const QString kSimVersionText = QStringLiteral("01.02.0A.05");
// How much longer than its limit a wait may take on a loaded machine.
inline constexpr qint64 kWaitMarginMs = 400;
