// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include <poll.h>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "serial/CSerialPort.h"

// A controller on the recording host whose port reaches a simulated device through discovery.
class RunFixture : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_changer.joinable()) {
            m_changer.join();
        }
        CSerialPort::SetDeviceSource(nullptr);
    }

    // Starts the device, picks its family and ticks the poll until the link reaches the state.
    void LinkUp(ESimFamily eFamily, const SFaultPlan& plan = {}, uint8_t nLinkState = 2) {
        m_sim = std::make_unique<CDeviceSimulator>(eFamily);
        m_sim->SetFaultPlan(plan);
        ASSERT_TRUE(m_sim->Start());
        CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
            std::initializer_list<const CDeviceSimulator*>{m_sim.get()}));
        m_dlg.OnInitDialog();
        UseMarkedTexts();
        if (eFamily == ESimFamily::Esc) {
            m_dlg.OnBnClickedEsc();
        } else {
            m_dlg.OnBnClickedZok();
        }
        for (int nTick = 0; nTick < 6 && m_dlg.m_nLinkState != nLinkState; ++nTick) {
            m_dlg.OnTimer(POLL_TIMER_ID);
        }
        ASSERT_EQ(m_dlg.m_nLinkState, nLinkState);
    }

    // Texts that tell apart what the status line and the progress field show.
    void UseMarkedTexts() {
        m_dlg.m_ui.Transferring = QStringLiteral("Transferring..");
        m_dlg.m_ui.USBESCNOCONN = QStringLiteral("no adapter");
        m_dlg.m_ui.USBCONNESCNO = QStringLiteral("no device");
        m_dlg.m_ui.USBESCCONN = QStringLiteral("ready");
        m_dlg.m_ui.ESC_SUCCESSFUL = QStringLiteral("ESC updated");
        m_dlg.m_ui.ZOK_SUCCESSFUL = QStringLiteral("Zo-Ke updated");
    }

    QString WriteFile(const QByteArray& content, const QString& strName = QStringLiteral("u")) {
        const QString strPath = m_dir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return strPath;
    }

    // Runs the change once the device has the second handshake byte; the device holds its answer
    // back meanwhile (see kFileChangeWindowMs), so it lands between the two passes.
    void ChangeFileBetweenPasses(std::function<void()> change) {
        m_changer = std::thread([this, change = std::move(change)] {
            const bool bStarted = m_sim->WaitUntil(
                [this] {
                    const std::vector<uint8_t> received = m_sim->Received();
                    return received.size() >= 2 && received[1] == 0x31;
                },
                10000);
            if (bStarted) {
                change();
            }
        });
    }

    // The device's thread carries out an unplug; waits until this end of the line has seen the
    // hang-up, without reading anything from it.
    bool WaitForHangUpSeen(int nTimeoutMs) {
        if (!m_dlg.m_port.m_hComm) {
            return false;
        }
        pollfd pfd{static_cast<int>(m_dlg.m_port.m_hComm->handle()), 0, 0};
        return ::poll(&pfd, 1, nTimeoutMs) == 1 && (pfd.revents & POLLHUP) != 0;
    }

    // Clicks Update with the file dialog answering the path (empty: cancel).
    void RunUpdate(const QString& strAnswer) {
        m_host.ClearLog();
        if (m_sim) {
            m_sim->ClearRecords();
        }
        m_host.fileAnswers = {strAnswer};
        QElapsedTimer clock;
        clock.start();
        m_dlg.OnBnClickedUpdate();
        m_nRunMs = clock.elapsed();
        if (m_changer.joinable()) {
            m_changer.join();
        }
    }

    // What the device received, once everything written has had time to reach it.
    std::vector<uint8_t> Received(size_t nExpected) const {
        m_sim->WaitForReceived(nExpected, 2000);
        return m_sim->Received();
    }

    static constexpr int kFileChangeWindowMs = 500;

    QTemporaryDir m_dir;
    CRecordingHost m_host;
    CKelvoranUpdateToolDlg m_dlg{m_host};
    std::unique_ptr<CDeviceSimulator> m_sim;
    std::thread m_changer;
    qint64 m_nRunMs = 0;
};

inline void PrintTo(const QString& strText, std::ostream* os) {
    *os << '"' << strText.toStdString() << '"';
}

inline QByteArray Bytes(std::initializer_list<uint8_t> bytes) {
    QByteArray result;
    for (const uint8_t nByte : bytes) {
        result.append(static_cast<char>(nByte));
    }
    return result;
}

inline std::vector<uint8_t> ToVector(const QByteArray& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
