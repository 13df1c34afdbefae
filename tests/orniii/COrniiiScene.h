// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "app/CKelvoranUpdateToolDlg.h"

// A recording host whose tick counter runs from any point of its 32-bit range.
class CShiftedClockHost : public CRecordingHost {
public:
    uint32_t GetTickCount() const override { return CRecordingHost::GetTickCount() + nTickShift; }
    // Makes the counter read nTick now.
    void SetTickNow(uint32_t nTick) { nTickShift = nTick - CRecordingHost::GetTickCount(); }

    uint32_t nTickShift = 0;
};

// One ORNIII device on a pseudo-terminal, found by the controller through the simulator's own
// discovery, and the controller on a recording host with ORNIII selected.
class COrniiiScene {
public:
    explicit COrniiiScene(const SSimOptions& options = Options());
    ~COrniiiScene();

    static SSimOptions Options();

    // Link state 0: ORNIII selected, no tick yet; 1: attached; 2: the device answers. The
    // device's records and the host's log are cleared afterwards.
    void BuildLink(uint8_t nLinkState);

    // A copy of the fixture in a folder of the scene's own, free to change during a run.
    QString CopyFixture(const QString& strName);
    QString PathInScene(const QString& strName) const;

    // Presses Update with the file dialog answering strPath (the empty text cancels); the run's
    // duration in milliseconds.
    int64_t RunUpdate(const QString& strPath);

    // What the device received since the link was built, on all terminals or on one of them (1
    // for the first, one more after every comeback).
    QByteArray Received() const;
    QByteArray ReceivedOn(int nGeneration) const;
    // What reached the terminal the device came back on, with the wait's pings counted once: a
    // ping whose answer misses its 100 ms on a loaded machine is simply sent again.
    QByteArray ReceivedInRepairMode() const;

    CDeviceSimulator sim;
    CShiftedClockHost host;
    CKelvoranUpdateToolDlg dlg;

private:
    QTemporaryDir m_dir;
};

QByteArray ReadFixture(const QString& strName);
// A restarted device's old terminal lingers a moment after the restart answer; a ping sent
// there then goes unanswered, and is all that may reach it.
void ExpectOnlyPings(const QByteArray& abyBytes);
QByteArray Bytes(std::initializer_list<uint8_t> bytes);
