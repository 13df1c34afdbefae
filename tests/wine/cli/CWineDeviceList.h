// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <thread>

// The device list a Windows program under Wine reads, kept in step with the list the simulators
// write: each terminal there gets its COM name (WineComPorts.h) as its device appears, also when
// one comes back on a new terminal after a restart. Written beside the simulators' list, replaced
// in one step at each change, followed from construction to destruction.
class CWineDeviceList {
public:
    explicit CWineDeviceList(const QString& strSourcePath);
    ~CWineDeviceList();
    CWineDeviceList(const CWineDeviceList&) = delete;
    CWineDeviceList& operator=(const CWineDeviceList&) = delete;

    // The list the program is given, as a Linux path.
    const QString& Path() const { return m_strPath; }

private:
    void Follow();
    void Translate() const;

    QString m_strSourcePath;
    QString m_strPath;
    int m_nWatch = -1;
    int m_nStop = -1;
    std::thread m_thread;
};
