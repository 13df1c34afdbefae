// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "CDeviceSimulator.h"
#include "CScriptedWindow.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"

namespace {

// The window with the file dialog answered, which reads the status line after every progress step
// and again after every pumped event, and repaints itself whole at each pump the way an uncovered
// window does.
class CSampledWindow : public CScriptedWindow {
public:
    void UpdateWindow() override {
        CMainWindow::UpdateWindow();
        Sample();
    }
    void PumpMessage() override {
        CMainWindow::PumpMessage();
        repaint();
        Sample();
    }

    std::vector<QString> samples;

private:
    // Only while frames go: the progress field holds a percentage then.
    void Sample() {
        if (QString::fromStdString(GetDlgItemText(IDC_PROGRESS)).trimmed().isEmpty()) {
            return;
        }
        samples.push_back(QString::fromStdString(GetDlgItemText(IDC_STATUS)));
    }
};

void SettleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

class RunStatusLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sim.Start());
        CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
            std::initializer_list<const CDeviceSimulator*>{&m_sim}));
        m_window.strAnswer = m_dir.filePath(QStringLiteral("eight.kyc"));
        QFile file(m_window.strAnswer);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(":00\n:11\n:22\n:33\n:44\n:55\n:66\n:77\n");
        file.close();
        m_window.show();
        SettleEvents();
        m_window.Dlg().OnBnClickedEsc();
        for (int nTick = 0; nTick < 6 && m_window.Dlg().LinkState() != 2; ++nTick) {
            m_window.Dlg().OnTimer(POLL_TIMER_ID);
        }
        ASSERT_EQ(m_window.Dlg().LinkState(), 2);
    }
    void TearDown() override { CSerialPort::SetDeviceSource(nullptr); }

    void ClickUpdate() {
        m_window.samples.clear();
        qobject_cast<QAbstractButton*>(m_window.Control(IDC_UPDATE))->click();
        SettleEvents();
    }

    CDeviceSimulator m_sim{ESimFamily::Esc};
    QTemporaryDir m_dir;
    CSampledWindow m_window;
};

// A second run starts in link state 3, whose text is the one that tells the user to unplug: no
// repaint during the run may bring it back before the run has ended.
TEST_F(RunStatusLine, ShowsTransferringThroughTwoRunsInARow) {
    const std::string strTransferring = m_window.Dlg().Texts().Transferring;
    const std::string strDone = m_window.Dlg().Texts().ESC_SUCCESSFUL;
    for (int nRun = 1; nRun <= 2; ++nRun) {
        ClickUpdate();
        EXPECT_TRUE(m_window.messageBoxes.empty()) << nRun;
        ASSERT_EQ(m_window.samples.size(), 16u) << nRun;
        for (size_t i = 0; i < m_window.samples.size(); ++i) {
            EXPECT_EQ(m_window.samples[i].toStdString(), strTransferring)
                << "run " << nRun << ", sample " << i;
        }
        EXPECT_EQ(m_window.Dlg().LinkState(), 3) << nRun;
        EXPECT_EQ(m_window.GetDlgItemText(IDC_STATUS), strDone) << nRun;
    }
}

}  // namespace
