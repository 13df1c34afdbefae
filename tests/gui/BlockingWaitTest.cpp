// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "CDeviceSimulator.h"
#include "CSimDeviceSource.h"
#include "CSleepMeter.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CMainWindow.h"
#include "serial/CSerialPort.h"

namespace {

// The share of the window's pixels on the screen that differ from what the window paints.
double StaleShareOnScreen(QWidget& window) {
    const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QImage shown =
        window.screen()
            ->grabWindow(0, origin.x(), origin.y(), window.width(), window.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .scaled(painted.size());
    if (shown.isNull()) {
        return 1.0;
    }
    int nStale = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            nStale += painted.pixel(x, y) != shown.pixel(x, y);
        }
    }
    return double(nStale) / (painted.width() * painted.height());
}

// The window that measures its sleeps and looks at its pixels on the screen once the wait has
// gone on for a while.
class CWaitingWindow : public CMainWindow {
public:
    void MessageBox(const std::string& strText, EMessageBoxKind) override {
        messageBoxes.push_back(QString::fromStdString(strText));
    }
    // In pieces, to look at the screen in the middle of a long sleep.
    void Sleep(uint32_t nMs) override {
        meter.SleepStarts();
        for (uint32_t nPieceMs = 0; nMs > 0; nMs -= nPieceMs) {
            nPieceMs = std::min(nMs, kPieceMs);
            CMainWindow::Sleep(nPieceMs);
            LookOnce();
        }
        meter.SleepEnded();
    }

    std::vector<QString> messageBoxes;
    std::optional<double> staleShare;
    CSleepMeter meter;

private:
    static constexpr uint32_t kPieceMs = 100;
    static constexpr int64_t kLookAfterMs = 500;

    void LookOnce() {
        if (staleShare || meter.SinceFirstSleepMs() < kLookAfterMs) {
            return;
        }
        const int64_t nCpuBeforeMs = ProcessCpuMs();
        staleShare = StaleShareOnScreen(*this);
        meter.LeaveOut(ProcessCpuMs() - nCpuBeforeMs);
    }
};

struct SWaitCase {
    const char* szName;
    ESimFamily eFamily;
    int nRadioId;
    QByteArray abyFile;
    int nReenumerateDelayMs;
    // How long the wait lasts at least.
    int64_t nMinWaitMs;
};

void PrintTo(const SWaitCase& c, std::ostream* os) {
    *os << c.szName;
}

SSimOptions OptionsFor(const SWaitCase& c) {
    SSimOptions options;
    options.eFamily = c.eFamily;
    options.nReenumerateDelayMs = c.nReenumerateDelayMs;
    return options;
}

class BlockingWait : public ::testing::TestWithParam<SWaitCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sim.Start());
        CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
            std::initializer_list<const CDeviceSimulator*>{&m_sim}));
        m_strFile = m_dir.filePath(QStringLiteral("update.bin"));
        QFile file(m_strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().abyFile);
        file.close();
        m_window.show();
        QCoreApplication::processEvents();
        qobject_cast<QAbstractButton*>(m_window.Control(GetParam().nRadioId))->click();
        for (int nTick = 0; nTick < 6 && m_window.Dlg().LinkState() != 2; ++nTick) {
            m_window.Dlg().OnTimer(POLL_TIMER_ID);
        }
        ASSERT_EQ(m_window.Dlg().LinkState(), 2);
    }
    void TearDown() override { CSerialPort::SetDeviceSource(nullptr); }

    // The real file dialog, answered as a user does once it is on the screen over the window.
    void AnswerTheFileDialog() {
        QTimer::singleShot(0, [this] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            pDialog->setDirectory(m_dir.path());
            pDialog->selectNameFilter(pDialog->nameFilters().last());
            pDialog->selectFile(m_strFile);
            QTimer::singleShot(kDialogShownMs, pDialog, &QDialog::accept);
        });
    }

    // Long enough for the dialog to be drawn on the screen.
    static constexpr int kDialogShownMs = 400;

    CDeviceSimulator m_sim{OptionsFor(GetParam())};
    QTemporaryDir m_dir;
    QString m_strFile;
    CWaitingWindow m_window;
};

// The run holds the window as long as ever, but sleeps through the wait instead of spinning,
// and the window is drawn again over the closed file dialog while it waits.
TEST_P(BlockingWait, GivesTheProcessorAwayAndRepaintsTheWindow) {
    AnswerTheFileDialog();
    qobject_cast<QAbstractButton*>(m_window.Control(IDC_UPDATE))->click();
    RecordProperty("wait_ms", int(m_window.meter.nWaitMs));
    RecordProperty("wait_cpu_ms", int(m_window.meter.nWaitCpuMs));

    EXPECT_TRUE(m_window.messageBoxes.empty());
    EXPECT_EQ(m_window.Dlg().RefreshVersionFlag(), 1);
    EXPECT_GE(m_window.meter.nWaitMs, GetParam().nMinWaitMs);
    EXPECT_LT(m_window.meter.nWaitCpuMs, 100)
        << "over a wait of " << m_window.meter.nWaitMs << " ms";
    ASSERT_TRUE(m_window.staleShare.has_value());
    EXPECT_LT(*m_window.staleShare, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BlockingWait,
    ::testing::Values(SWaitCase{"EscFinalWait", ESimFamily::Esc, IDC_RADIO_ESC, ":00\n", 300, 1000},
                      SWaitCase{"OrniiiDeviceAwayThreeSeconds", ESimFamily::Orniii,
                                IDC_RADIO_ORNIII, QByteArray(24, '\x5A'), 3000, 2900}),
    [](const ::testing::TestParamInfo<SWaitCase>& info) { return info.param.szName; });

}  // namespace
