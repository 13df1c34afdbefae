// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "CLanguageSettingScope.h"
#include "ControllerSetUp.h"
#include "QtText.h"
#include "ShippedTexts.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/ApplicationSetup.h"
#include "gui/CAboutDlg.h"
#include "gui/CMainWindow.h"
#include "gui/DialogTemplates.h"
#include "gui/DialogUnits.h"
#include "ui/MessageTexts.h"
#include "ui/ProfileReader.h"

namespace {

const std::string kShippedTexts = ShippedTextFilePath();

// The window with a record of the areas its own paint events covered, and an optional action run
// when the controller disables a control (which it does first thing in an update run).
class CWatchedWindow : public CMainWindow {
public:
    void EnableWindow(int nId, bool bEnable) override {
        CMainWindow::EnableWindow(nId, bEnable);
        if (!bEnable && onDisable) {
            onDisable();
        }
    }
    std::function<void()> onDisable;
    QRegion paintedRegion;

protected:
    void paintEvent(QPaintEvent* pEvent) override {
        paintedRegion += pEvent->region();
        CMainWindow::paintEvent(pEvent);
    }
};

void SettleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Runs the action on the next modal dialog as soon as it is up.
void OnNextModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] {
        QWidget* pModal = QApplication::activeModalWidget();
        action(pModal);
        if (pModal && pModal->isVisible()) {
            pModal->close();
        }
    });
}

void SaveScreenshot(QWidget& window, const QString& strName) {
    const QString strDir = QStringLiteral(KELVORAN_BINARY_DIR "/screenshots");
    QDir().mkpath(strDir);
    EXPECT_TRUE(window.grab().save(strDir + "/" + strName));
}

QRgb PixelAt(QWidget& window, QPoint point) {
    const QImage image = window.grab().toImage();
    const qreal dRatio = image.devicePixelRatio();
    // The middle of the logical pixel, on a screen of any density.
    return image.pixel(QPoint(int((point.x() + 0.5) * dRatio), int((point.y() + 0.5) * dRatio)));
}

QPoint Centre(const SRect& rect) {
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

class MainWindow : public ::testing::Test {
protected:
    void Open() {
        window.show();
        SettleEvents();
    }
    QString Text(int nId) { return QStr(window.GetDlgItemText(nId)); }
    template <typename T>
    T* ControlAs(int nId) {
        return qobject_cast<T*>(window.Control(nId));
    }

    CLanguageSettingScope scope;
    CWatchedWindow window;
};

TEST_F(MainWindow, OpensWithTheEnglishTexts) {
    Open();
    EXPECT_EQ(window.windowTitle(), "Kelvoran Update Tool V1.0.9");
    const std::pair<int, QString> expected[] = {
        {IDC_GROUP_VERSION, "Device S/W Version"},
        {IDC_GROUP_CONN_STATE, "Connection Status"},
        {IDC_USB_STATE, "USB Adapter State"},
        {IDC_DEVICE_STATE, "Device State"},
        {IDC_UPDATE, "Update"},
        {IDC_GROUP_DEVICE_LINK, "Device link"},
        {IDC_FIRMWARE_VERSION, ""},
        {IDC_STATUS,
         "Connect your USB adapter to PC, and select update device.Red signal changes to Green."},
        {IDC_GROUP_DEVICE_SELECT, "Device Selection"},
        {IDC_RADIO_ESC, "ESC"},
        {IDC_RADIO_ZOK, "Zo-Ke / S.BUS"},
        {IDC_RADIO_ORNIII, "ORNIII"},
        {IDC_PROGRESS, ""},
    };
    for (const auto& [nId, strText] : expected) {
        EXPECT_EQ(Text(nId), strText) << nId;
    }
    SaveScreenshot(window, "main-en.png");
}

TEST_F(MainWindow, OpensWithTheShippedJapaneseTexts) {
    ASSERT_TRUE(InstallShippedTextsBesideTheProgram());
    scope.SetLanguage("Japanese");
    Open();
    const auto shipped = [](const char* szKey) {
        return QStr(GetPrivateProfileString("Lab", szKey, "df", kShippedTexts));
    };
    EXPECT_EQ(window.windowTitle(), shipped("DLG_CAPTION") + " V1.0.9");
    const std::pair<int, const char*> expected[] = {
        {IDC_GROUP_VERSION, "ESCVER"}, {IDC_GROUP_CONN_STATE, "ConnState"},
        {IDC_USB_STATE, "USBState"},   {IDC_DEVICE_STATE, "DeviceState"},
        {IDC_UPDATE, "Update"},        {IDC_GROUP_DEVICE_LINK, "DeviceLink"},
        {IDC_STATUS, "USBESCNOCONN"},  {IDC_GROUP_DEVICE_SELECT, "DEVICE_SELECT"},
    };
    for (const auto& [nId, szKey] : expected) {
        EXPECT_NE(shipped(szKey), "df") << szKey;
        EXPECT_EQ(Text(nId), shipped(szKey)) << szKey;
    }
    EXPECT_EQ(Text(IDC_RADIO_ESC), "ESC");
    SaveScreenshot(window, "main-ja.png");
}

TEST_F(MainWindow, ControlsStandWhereTheTemplatePlacesThem) {
    Open();
    const SDialogBaseUnits units = DialogBaseUnitsOf(window.font());
    ASSERT_GT(units.nCx, 0);
    ASSERT_GT(units.nCy, 0);
    EXPECT_EQ(window.size(), DialogUnitsToPixels(units, 252, 148));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    int nAddressed = 0;
    for (const SControlTemplate& control : MainDialogTemplate().controls) {
        if (control.nId == kUnaddressedControlId) {
            continue;
        }
        ++nAddressed;
        QWidget* pControl = window.Control(control.nId);
        ASSERT_NE(pControl, nullptr) << control.nId;
        EXPECT_EQ(pControl->geometry(),
                  DialogUnitsToPixels(units, control.nX, control.nY, control.nCx, control.nCy))
            << control.nId;
    }
    EXPECT_EQ(nAddressed, 16);
    EXPECT_EQ(window.Control(999), nullptr);
}

TEST_F(MainWindow, ControlsAreOfTheirKinds) {
    Open();
    for (const int nId : {IDC_RADIO_ESC, IDC_RADIO_ZOK, IDC_RADIO_ORNIII}) {
        QRadioButton* pRadio = ControlAs<QRadioButton>(nId);
        ASSERT_NE(pRadio, nullptr) << nId;
        EXPECT_FALSE(pRadio->isChecked()) << nId;
    }
    QPushButton* pUpdate = ControlAs<QPushButton>(IDC_UPDATE);
    ASSERT_NE(pUpdate, nullptr);
    EXPECT_TRUE(pUpdate->isDefault());
    EXPECT_TRUE(pUpdate->isEnabled());
    QLineEdit* pProgress = ControlAs<QLineEdit>(IDC_PROGRESS);
    ASSERT_NE(pProgress, nullptr);
    EXPECT_TRUE(pProgress->isReadOnly());
    EXPECT_EQ(pProgress->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (const int nId : {IDC_GROUP_VERSION, IDC_GROUP_DEVICE_SELECT, IDC_GROUP_CONN_STATE,
                          IDC_GROUP_DEVICE_LINK}) {
        EXPECT_NE(ControlAs<QGroupBox>(nId), nullptr) << nId;
    }
    QLabel* pLogo = ControlAs<QLabel>(IDC_LOGO);
    ASSERT_NE(pLogo, nullptr);
    EXPECT_FALSE(pLogo->pixmap().isNull());
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.windowIcon().availableSizes().empty());
}

TEST_F(MainWindow, ClicksReachTheControlsThroughTheGroupBoxes) {
    Open();
    QRadioButton* pEsc = ControlAs<QRadioButton>(IDC_RADIO_ESC);
    const QPoint centre = pEsc->geometry().center();
    EXPECT_EQ(window.childAt(centre), pEsc);
    QPushButton* pUpdate = ControlAs<QPushButton>(IDC_UPDATE);
    EXPECT_EQ(window.childAt(pUpdate->geometry().center()), pUpdate);
}

TEST_F(MainWindow, LampsShowTheLinkState) {
    Open();
    CKelvoranUpdateToolDlg& dlg = window.Dlg();
    const struct {
        uint8_t nLinkState;
        QRgb usb;
        QRgb device;
    } cases[] = {
        {0, qRgb(255, 0, 0), qRgb(255, 0, 0)},
        {1, qRgb(0, 255, 0), qRgb(255, 0, 0)},
        {2, qRgb(0, 255, 0), qRgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SetUpController(dlg, {.nLinkState = c.nLinkState});
        window.InvalidateRect(dlg.LampsRect());
        SettleEvents();
        EXPECT_EQ(PixelAt(window, Centre(dlg.UsbLampRect())), c.usb) << int(c.nLinkState);
        EXPECT_EQ(PixelAt(window, Centre(dlg.DeviceLampRect())), c.device) << int(c.nLinkState);
    }
    const QPoint outside(dlg.UsbLampRect().right + 1, Centre(dlg.UsbLampRect()).y());
    EXPECT_NE(PixelAt(window, outside), qRgb(0, 255, 0));
}

TEST_F(MainWindow, LampsSitOnTheOwnerDrawnControlsWithASunkenEdge) {
    Open();
    CKelvoranUpdateToolDlg& dlg = window.Dlg();
    EXPECT_EQ(dlg.UsbLampRect(), window.GetControlRect(IDC_USB_LAMP));
    EXPECT_EQ(dlg.DeviceLampRect(), window.GetControlRect(IDC_DEVICE_LAMP));
    // The edge's outer ring: its outermost screen pixels, also on a screen of high density.
    const QImage image = window.grab().toImage();
    const qreal dRatio = image.devicePixelRatio();
    const SRect& lamp = dlg.UsbLampRect();
    const QPoint topLeft(qRound(lamp.left * dRatio), qRound(lamp.top * dRatio));
    const QPoint bottomRight(qRound(lamp.right * dRatio) - 1, qRound(lamp.bottom * dRatio) - 1);
    EXPECT_EQ(image.pixel(topLeft), window.palette().dark().color().rgb());
    EXPECT_EQ(image.pixel(bottomRight), window.palette().light().color().rgb());
}

TEST_F(MainWindow, FamilyClickRepaintsTheLampArea) {
    Open();
    CKelvoranUpdateToolDlg& dlg = window.Dlg();
    SetUpController(dlg, {.nLinkState = 2});
    window.repaint();
    window.paintedRegion = QRegion();
    ControlAs<QRadioButton>(IDC_RADIO_ZOK)->click();
    SettleEvents();
    EXPECT_EQ(dlg.DeviceKind(), DEVICE_ZOKE);
    EXPECT_TRUE(ControlAs<QRadioButton>(IDC_RADIO_ZOK)->isChecked());
    const SRect& lamps = dlg.LampsRect();
    EXPECT_TRUE(
        window.paintedRegion.contains(QRect(lamps.left, lamps.top, lamps.Width(), lamps.Height())));
    EXPECT_EQ(PixelAt(window, Centre(dlg.UsbLampRect())), qRgb(255, 0, 0));
}

TEST_F(MainWindow, EnterClicksUpdate) {
    Open();
    int nClicks = 0;
    QObject::connect(ControlAs<QPushButton>(IDC_UPDATE), &QPushButton::clicked,
                     [&nClicks] { ++nClicks; });
    // The key goes where the user's key would go: to the control with the focus.
    int nExpected = 0;
    for (const int nFocus : {IDC_RADIO_ESC, IDC_RADIO_ORNIII, IDC_PROGRESS}) {
        QWidget* pTarget = window.Control(nFocus);
        pTarget->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(pTarget, &press);
            EXPECT_EQ(nClicks, ++nExpected) << nFocus;
        }
    }
    EXPECT_TRUE(ControlAs<QPushButton>(IDC_UPDATE)->isEnabled());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindow, OpensWithTheFocusOnTheFirstTabStop) {
    Open();
    EXPECT_EQ(window.focusWidget(), window.Control(IDC_UPDATE));
    for (const int nId : {IDC_RADIO_ESC, IDC_RADIO_ZOK, IDC_RADIO_ORNIII}) {
        EXPECT_EQ(window.Control(nId)->focusPolicy(), Qt::ClickFocus) << nId;
    }
}

struct STabCase {
    int nStart;
    Qt::Key key;
    int nExpected;
};

// Tab and Shift+Tab visit the tab stops only, Update then the progress field, and wrap around; a
// radio button that took the focus by a click hands it on in template order.
const STabCase kTabCases[] = {
    {IDC_UPDATE, Qt::Key_Tab, IDC_PROGRESS},        {IDC_PROGRESS, Qt::Key_Tab, IDC_UPDATE},
    {IDC_UPDATE, Qt::Key_Backtab, IDC_PROGRESS},    {IDC_PROGRESS, Qt::Key_Backtab, IDC_UPDATE},
    {IDC_RADIO_ESC, Qt::Key_Tab, IDC_UPDATE},       {IDC_RADIO_ORNIII, Qt::Key_Tab, IDC_UPDATE},
    {IDC_RADIO_ESC, Qt::Key_Backtab, IDC_PROGRESS},
};

TEST_F(MainWindow, TabVisitsTheTabStopsInTemplateOrder) {
    Open();
    for (const STabCase& c : kTabCases) {
        window.Control(c.nStart)->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(window.focusWidget(), window.Control(c.nStart)) << c.nStart;
        QKeyEvent press(QEvent::KeyPress, c.key,
                        c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(window.Control(c.nStart), &press);
        EXPECT_EQ(window.focusWidget(), window.Control(c.nExpected)) << c.nStart << " " << c.key;
    }
}

TEST_F(MainWindow, ARadioButtonTakesTheFocusWhenClicked) {
    Open();
    QWidget* pZok = window.Control(IDC_RADIO_ZOK);
    // Through the window, as the platform delivers a click, so that Qt moves the focus itself.
    const QPoint centre = pZok->geometry().center();
    const QPoint global = window.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &press);
    QApplication::sendEvent(window.windowHandle(), &release);
    EXPECT_EQ(window.focusWidget(), pZok);
    EXPECT_EQ(window.Dlg().DeviceKind(), DEVICE_ZOKE);
}

struct SRunFocusCase {
    const char* szName;
    int nFocusBefore;
    int nClickedDuringRun;  // 0: none
    bool bFailWithMessage;
    int nFocusAfter;
};

// Update is disabled for the run: the focus it had comes back to it afterwards, also past a
// message box, unless the user clicked elsewhere meanwhile.
const SRunFocusCase kRunFocusCases[] = {
    {"clicked", IDC_UPDATE, 0, false, IDC_UPDATE},
    {"after a message", IDC_UPDATE, 0, true, IDC_UPDATE},
    {"user moved it", IDC_UPDATE, IDC_RADIO_ESC, false, IDC_RADIO_ESC},
    {"Enter in the progress field", IDC_PROGRESS, 0, false, IDC_PROGRESS},
};

TEST_F(MainWindow, AfterARunTheFocusIsWhereTheUserLeftIt) {
    for (const SRunFocusCase& c : kRunFocusCases) {
        CWatchedWindow runWindow;
        runWindow.show();
        SettleEvents();
        if (c.bFailWithMessage) {
            runWindow.Dlg().OnBnClickedEsc();
            // Answered from the box's own loop: the box may come up while events are handed out.
            QTimer::singleShot(0, [] {
                auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(pBox, nullptr);
                QMetaObject::invokeMethod(pBox, &QDialog::accept, Qt::QueuedConnection);
            });
        }
        runWindow.Control(c.nFocusBefore)->setFocus(Qt::MouseFocusReason);
        runWindow.onDisable = [&runWindow, &c] {
            if (c.nClickedDuringRun != 0) {
                runWindow.Control(c.nClickedDuringRun)->setFocus(Qt::MouseFocusReason);
            }
        };
        qobject_cast<QPushButton*>(runWindow.Control(IDC_UPDATE))->click();
        SettleEvents();
        EXPECT_TRUE(runWindow.Control(IDC_UPDATE)->isEnabled()) << c.szName;
        EXPECT_EQ(runWindow.focusWidget(), runWindow.Control(c.nFocusAfter)) << c.szName;
    }
}

// Windows marks the focused button with a focus rectangle: the default button must look otherwise
// with the focus than without, in the style the program sets.
TEST_F(MainWindow, TheFocusedUpdateButtonLooksOtherThanTheDefaultOne) {
    SetUpApplication(*qApp);
    Open();
    QWidget* pUpdate = window.Control(IDC_UPDATE);
    window.activateWindow();
    pUpdate->setFocus(Qt::TabFocusReason);
    SettleEvents();
    ASSERT_TRUE(pUpdate->hasFocus());
    const QImage focused = pUpdate->grab().toImage();
    window.Control(IDC_PROGRESS)->setFocus(Qt::TabFocusReason);
    SettleEvents();
    ASSERT_FALSE(pUpdate->hasFocus());
    const QImage unfocused = pUpdate->grab().toImage();
    EXPECT_NE(focused, unfocused);
}

void ExpectAboutBox(QWidget* pModal, bool& bSeen) {
    auto* pAbout = qobject_cast<CAboutDlg*>(pModal);
    ASSERT_NE(pAbout, nullptr);
    bSeen = true;
    EXPECT_EQ(pAbout->windowTitle(), "关于 Kelvoran Update Tool");
    QStringList texts;
    for (const QLabel* pLabel : pAbout->findChildren<QLabel*>()) {
        texts << pLabel->text();
    }
    EXPECT_TRUE(texts.contains("Kelvoran Update Tool，版本 1.0"));
    const auto labels = pAbout->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel* pLabel) { return !pLabel->pixmap().isNull(); }));
    const auto buttons = pAbout->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "确定");
    EXPECT_TRUE(buttons[0]->isDefault());
    buttons[0]->click();
}

TEST_F(MainWindow, F1OpensTheAboutBox) {
    Open();
    bool bSeen = false;
    OnNextModal([&bSeen](QWidget* pModal) {
        if (pModal) {
            SaveScreenshot(*pModal, "about.png");
        }
        ExpectAboutBox(pModal, bSeen);
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &press);
    EXPECT_TRUE(bSeen);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindow, ContextMenuItemOpensTheAboutBox) {
    Open();
    bool bSeen = false;
    QString strItem;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pMenu, nullptr);
        ASSERT_EQ(pMenu->actions().size(), 1);
        strItem = pMenu->actions()[0]->text();
        OnNextModal([&bSeen](QWidget* pModal) { ExpectAboutBox(pModal, bSeen); });
        pMenu->actions()[0]->trigger();
        pMenu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&window, &event);
    EXPECT_EQ(strItem, QStr(msg::kAboutMenuItem));
    EXPECT_TRUE(bSeen);
}

TEST_F(MainWindow, MessageBoxesCarryTheApplicationName) {
    Open();
    const struct {
        EMessageBoxKind kind;
        QMessageBox::Icon icon;
    } cases[] = {{EMessageBoxKind::ErrorIcon, QMessageBox::Critical},
                 {EMessageBoxKind::OkOnly, QMessageBox::NoIcon}};
    for (const auto& c : cases) {
        bool bSeen = false;
        OnNextModal([&](QWidget* pModal) {
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            ASSERT_NE(pBox, nullptr);
            bSeen = true;
            EXPECT_EQ(pBox->windowTitle(), QCoreApplication::applicationName());
            EXPECT_EQ(pBox->text(), "The file is empty!");
            EXPECT_EQ(pBox->icon(), c.icon);
            EXPECT_EQ(pBox->standardButtons(), QMessageBox::Ok);
            pBox->accept();
        });
        window.MessageBox("The file is empty!", c.kind);
        EXPECT_TRUE(bSeen);
    }
    EXPECT_EQ(QCoreApplication::applicationName(), "tests_gui");
}

TEST_F(MainWindow, FileDialogOffersTheFiltersAndGivesTheFullPath) {
    Open();
    QTemporaryDir dir;
    const QString strFile = dir.filePath("firmware.kyc");
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    OnNextModal([&](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->nameFilters(), (QStringList{"Config Files (*.kyc)", "All Files (*)"}));
        pDialog->setDirectory(dir.path());
        pDialog->selectFile(strFile);
        static_cast<QDialog*>(pDialog)->accept();
    });
    EXPECT_EQ(QStr(window.GetOpenFileName(std::string(msg::kKycFilter))), strFile);
    OnNextModal([](QWidget* pModal) {
        ASSERT_NE(qobject_cast<QFileDialog*>(pModal), nullptr);
        static_cast<QFileDialog*>(pModal)->reject();
    });
    EXPECT_EQ(window.GetOpenFileName(std::string(msg::kUpdFilter)), std::string());
}

// The names the file dialog's list shows once it has read the folder, waiting for that as long as
// a loaded machine may need.
QStringList ListedNames(QFileDialog& dialog, qsizetype nAtLeast) {
    auto* pView = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!pView) {
        return {};
    }
    QStringList names;
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        names.clear();
        const QModelIndex root = pView->rootIndex();
        for (int nRow = 0; nRow < pView->model()->rowCount(root); ++nRow) {
            names.append(pView->model()->index(nRow, 0, root).data().toString());
        }
    } while (names.size() < nAtLeast && clock.elapsed() < 20000);
    names.sort();
    return names;
}

// "All Files (*.*)" lists every file, also one without an extension, as on Windows.
TEST_F(MainWindow, FileDialogListsTheFilesOfTheChosenFilter) {
    Open();
    QTemporaryDir dir;
    for (const char* szName : {"firmware.kyc", "notes.txt", "README"}) {
        QFile file(dir.filePath(QString::fromLatin1(szName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        int nFilter;
        QStringList listed;
    } cases[] = {
        {0, {"firmware.kyc"}},
        {1, {"README", "firmware.kyc", "notes.txt"}},
    };
    for (const auto& c : cases) {
        QStringList listed;
        OnNextModal([&](QWidget* pModal) {
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            ASSERT_NE(pDialog, nullptr);
            pDialog->setDirectory(dir.path());
            pDialog->selectNameFilter(pDialog->nameFilters().value(c.nFilter));
            listed = ListedNames(*pDialog, c.listed.size());
            static_cast<QDialog*>(pDialog)->reject();
        });
        window.GetOpenFileName(std::string(msg::kKycFilter));
        EXPECT_EQ(listed, c.listed) << c.nFilter;
    }
}

TEST_F(MainWindow, EscapeEndsTheWindow) {
    Open();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(MainWindow, CloseDuringAnUpdateRunWaitsForItsEnd) {
    Open();
    bool bVisibleAfterClose = false;
    window.onDisable = [this, &bVisibleAfterClose] {
        window.close();
        bVisibleAfterClose = window.isVisible();
    };
    ControlAs<QPushButton>(IDC_UPDATE)->click();
    EXPECT_TRUE(bVisibleAfterClose);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, OrdinarySystemCommandsKeepTheirEffect) {
    Open();
    window.Dlg().OnSysCommand(0xF020);
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.IsIconic());
    window.Dlg().OnSysCommand(0xF120);
    EXPECT_FALSE(window.isMinimized());
    window.Dlg().OnSysCommand(0xF060);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, TickCountRunsOnWithTheClock) {
    const uint32_t nStart = window.GetTickCount();
    QThread::msleep(50);
    const uint32_t nElapsed = window.GetTickCount() - nStart;
    EXPECT_GE(nElapsed, 50u);
    EXPECT_LE(nElapsed, 50u + 300u);
}

}  // namespace
