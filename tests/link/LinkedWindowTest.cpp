// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <functional>
#include <memory>

#include "CDeviceSimulator.h"
#include "CSimDeviceSource.h"
#include "DeviceBehaviour.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CMainWindow.h"
#include "serial/CSerialPort.h"
#include "ui/LampColours.h"

namespace {

constexpr int kLinkDeadlineMs = 10000;

// Runs the window's event loop until the condition holds or the deadline passes.
bool RunUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(kLinkDeadlineMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QColor PixelAtCentre(const QImage& image, const SRect& rect, qreal dDevicePixelRatio) {
    const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return image.pixelColor(centre * dDevicePixelRatio);
}

QColor ToQColor(SRgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// The window on a simulated ESC device: the real timer ticks the poll.
class LinkedWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Start());
        source->Add(sim);
        CSerialPort::SetDeviceSource(source);
        window = std::make_unique<CMainWindow>();
        window->show();
    }
    void TearDown() override {
        window.reset();
        sim.Stop();
        CSerialPort::SetDeviceSource(nullptr);
    }

    QImage Grab() const {
        QCoreApplication::processEvents();
        return window->grab().toImage();
    }
    qreal Ratio() const { return window->devicePixelRatioF(); }
    CKelvoranUpdateToolDlg& Dlg() const { return window->Dlg(); }

    CDeviceSimulator sim{ESimFamily::Esc};
    std::shared_ptr<CSimDeviceSource> source = std::make_shared<CSimDeviceSource>();
    std::unique_ptr<CMainWindow> window;
};

TEST_F(LinkedWindow, EscDeviceTurnsBothLampsGreenAndShowsItsVersion) {
    auto* pEsc = qobject_cast<QAbstractButton*>(window->Control(IDC_RADIO_ESC));
    ASSERT_NE(pEsc, nullptr);
    pEsc->click();

    ASSERT_TRUE(RunUntil([&] { return Dlg().LinkState() == 2; }));
    const QImage linked = Grab();

    EXPECT_EQ(PixelAtCentre(linked, Dlg().UsbLampRect(), Ratio()), ToQColor(kLampGreen));
    EXPECT_EQ(PixelAtCentre(linked, Dlg().DeviceLampRect(), Ratio()), ToQColor(kLampGreen));
    EXPECT_EQ(window->GetDlgItemText(IDC_FIRMWARE_VERSION), "01.02.0A.05");
    EXPECT_EQ(window->GetDlgItemText(IDC_STATUS), Dlg().Texts().USBESCCONN);
    EXPECT_FALSE(Dlg().Texts().USBESCCONN.empty());

    const QString strShots = QStringLiteral(KELVORAN_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(strShots));
    EXPECT_TRUE(linked.save(strShots + "/main-linked.png"));

    UnplugAndSettle(sim);
    ASSERT_TRUE(RunUntil([&] { return Dlg().LinkState() == 0; }));
    const QImage unplugged = Grab();
    EXPECT_EQ(PixelAtCentre(unplugged, Dlg().UsbLampRect(), Ratio()), ToQColor(kLampRed));
    EXPECT_EQ(PixelAtCentre(unplugged, Dlg().DeviceLampRect(), Ratio()), ToQColor(kLampRed));
    EXPECT_TRUE(window->GetDlgItemText(IDC_FIRMWARE_VERSION).empty());
    EXPECT_EQ(window->GetDlgItemText(IDC_STATUS), Dlg().Texts().USBESCNOCONN);
}

}  // namespace
