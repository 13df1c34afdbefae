// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the README, taken from the real window against simulated devices. They land in
// $KELVORAN_SCREENSHOT_DIR (make screenshots: docs/images), else in the build folder. Nothing is
// compared pixel by pixel: fonts differ between machines.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "CDeviceSimulator.h"
#include "CLanguageSettingScope.h"
#include "CSimDeviceSource.h"
#include "ShippedTexts.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/ApplicationSetup.h"
#include "gui/CMainWindow.h"
#include "gui/QtTranslation.h"
#include "platform/LanguageSetting.h"
#include "serial/CSerialPort.h"
#include "ui/LanguageSetting.h"

namespace {

const QString kSamples = QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/samples");
constexpr int kMaxTicksToLink = 8;
constexpr int kShownPercent = 60;

QString ScreenshotDir() {
    const QString strDir = qEnvironmentVariableIsEmpty("KELVORAN_SCREENSHOT_DIR")
                               ? QStringLiteral(KELVORAN_BINARY_DIR "/screenshots/readme")
                               : qEnvironmentVariable("KELVORAN_SCREENSHOT_DIR");
    QDir().mkpath(strDir);
    return strDir;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Saves what the widget shows now; the image must be the widget's whole area.
void Shoot(QWidget& widget, const QString& strName) {
    const QPixmap picture = widget.grab();
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), widget.size()) << strName.toStdString();
    EXPECT_TRUE(picture.save(ScreenshotDir() + u'/' + strName)) << strName.toStdString();
}

// The window with the file dialog answered from the test and a look-in at the progress steps and
// at the clock, which the runs read while they wait.
class CShownWindow : public CMainWindow {
public:
    std::string GetOpenFileName(const std::string&) override { return strAnswer.toStdString(); }
    void MessageBox(const std::string& strText, EMessageBoxKind) override {
        messageBoxes.push_back(QString::fromStdString(strText));
    }
    void SetDlgItemText(int nId, const std::string& strText) override {
        CMainWindow::SetDlgItemText(nId, strText);
        if (nId == IDC_PROGRESS && onProgress) {
            onProgress(QString::fromStdString(strText));
        }
    }
    uint32_t GetTickCount() const override {
        if (onTick) {
            onTick();
        }
        return CMainWindow::GetTickCount();
    }

    QString strAnswer;
    std::vector<QString> messageBoxes;
    std::function<void(const QString&)> onProgress;
    std::function<void()> onTick;
};

class ReadmeScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpApplication(*qApp);
        ASSERT_TRUE(InstallShippedTextsBesideTheProgram());
    }
    void TearDown() override { CSerialPort::SetDeviceSource(nullptr); }

    void Plug(CDeviceSimulator& sim) {
        ASSERT_TRUE(sim.Start());
        CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
            std::initializer_list<const CDeviceSimulator*>{&sim}));
    }
    void Open() {
        window.show();
        Settle();
    }
    // Clicks the family's button and ticks the poll until the device answers.
    void Link(int nFamilyButton) {
        qobject_cast<QAbstractButton*>(window.Control(nFamilyButton))->click();
        for (int nTick = 0; nTick < kMaxTicksToLink && window.Dlg().LinkState() != 2; ++nTick) {
            window.Dlg().OnTimer(POLL_TIMER_ID);
        }
        ASSERT_EQ(window.Dlg().LinkState(), 2);
        window.repaint();
        Settle();
    }
    void ClickUpdate() { qobject_cast<QAbstractButton*>(window.Control(IDC_UPDATE))->click(); }
    QString Text(int nId) const { return QString::fromStdString(window.GetDlgItemText(nId)); }

    CLanguageSettingScope scope;
    CShownWindow window;
};

TEST_F(ReadmeScreenshots, AtStartInEnglish) {
    Open();
    EXPECT_EQ(window.windowTitle(), "Kelvoran Update Tool V1.0.9");
    Shoot(window, QStringLiteral("start-en.png"));
}

TEST_F(ReadmeScreenshots, AtStartInJapanese) {
    scope.SetLanguage("Japanese");
    const auto pQtTexts = InstallQtTranslation(ReadLanguageSetting(), QtTranslationsDir());
    Open();
    EXPECT_NE(Text(IDC_STATUS), "df");
    EXPECT_NE(Text(IDC_STATUS).toLatin1(), Text(IDC_STATUS).toUtf8());
    Shoot(window, QStringLiteral("start-ja.png"));
}

TEST_F(ReadmeScreenshots, LinkedWithTheVersionAndDuringATransfer) {
    CDeviceSimulator sim(ESimFamily::Esc);
    Plug(sim);
    Open();
    Link(IDC_RADIO_ESC);
    EXPECT_FALSE(Text(IDC_FIRMWARE_VERSION).isEmpty());
    Shoot(window, QStringLiteral("linked.png"));

    window.strAnswer = kSamples + "/demo-esc.kyc";
    bool bShot = false;
    window.onProgress = [&](const QString& strProgress) {
        const QString strDigits = QString(strProgress).remove(QRegularExpression("[^0-9]"));
        if (!bShot && strDigits.toInt() >= kShownPercent) {
            bShot = true;
            EXPECT_EQ(Text(IDC_STATUS).toStdString(), window.Dlg().Texts().Transferring);
            Shoot(window, QStringLiteral("transfer.png"));
        }
    };
    ClickUpdate();
    EXPECT_TRUE(bShot);
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_EQ(window.Dlg().LinkState(), 3);
}

TEST_F(ReadmeScreenshots, WhileTheOrniiiDeviceRestartsIntoRepairMode) {
    CDeviceSimulator sim(ESimFamily::Orniii);
    Plug(sim);
    Open();
    Link(IDC_RADIO_ORNIII);
    window.strAnswer = kSamples + "/orniii-sample.upd";
    bool bShot = false;
    // The first look at the clock after the file dialog starts the wait for repair mode.
    window.onTick = [&] {
        if (!bShot) {
            bShot = true;
            Shoot(window, QStringLiteral("orniii-wait.png"));
        }
    };
    ClickUpdate();
    EXPECT_TRUE(bShot);
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_GE(sim.Generation(), 2);
}

TEST_F(ReadmeScreenshots, TheAboutBox) {
    Open();
    bool bShot = false;
    QTimer::singleShot(0, [&bShot] {
        QWidget* pAbout = QApplication::activeModalWidget();
        ASSERT_NE(pAbout, nullptr);
        bShot = true;
        Shoot(*pAbout, QStringLiteral("about.png"));
        QMetaObject::invokeMethod(pAbout, "accept", Qt::QueuedConnection);
    });
    window.Dlg().OnSysCommand(IDM_ABOUTBOX);
    EXPECT_TRUE(bShot);
}

}  // namespace
