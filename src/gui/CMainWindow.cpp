// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CMainWindow.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>

#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CAboutDlg.h"
#include "gui/CPaintLayer.h"
#include "gui/DialogTemplates.h"
#include "gui/FileFilter.h"
#include "gui/ProgramImages.h"
#include "gui/TemplateControls.h"
#include "gui/Utf8Text.h"

namespace {

// Ordinary system commands, with the low four bits that the platform may use cleared.
constexpr unsigned kSysCommandMask = 0xFFF0;
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_RESTORE = 0xF120;

// How often the window repaints while the controller sleeps.
constexpr uint32_t kRepaintSliceMs = 10;

QRect ToQRect(const SRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// A one-pixel frame on the inside of the area: one colour on the top and left, one on the bottom
// and right. The outline and both rings of a sunken edge are drawn alike, so that the edge covers
// the outline exactly on a screen of any density.
void DrawRing(QPainter& painter, const QRect& area, const QColor& topLeft,
              const QColor& bottomRight) {
    // Through the middle of the edge pixels, so that a wider pen on a dense screen stays inside.
    const QRectF middle = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF upper[] = {middle.bottomLeft(), middle.topLeft(), middle.topRight()};
    const QPointF lower[] = {middle.bottomLeft(), middle.bottomRight(), middle.topRight()};
    painter.setPen(QPen(topLeft, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(upper, std::size(upper));
    painter.setPen(QPen(bottomRight, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(lower, std::size(lower));
}

}  // namespace

CMainWindow::CMainWindow(QWidget* pParent)
    : QDialog(pParent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_pDlg(std::make_unique<CKelvoranUpdateToolDlg>(*this)) {
    CreateControls();
    ConnectControls();
}

// The controller goes first: it closes the port while the window still stands.
CMainWindow::~CMainWindow() {
    m_pDlg.reset();
}

void CMainWindow::CreateControls() {
    const SDialogTemplate& dialog = MainDialogTemplate();
    const SDialogBaseUnits units = ApplyTemplateFrame(dialog, this);
    for (const SControlTemplate& control : dialog.controls) {
        QWidget* pWidget = CreateTemplateControl(control, units, this);
        if (control.nId != kUnaddressedControlId) {
            m_controls.insert(control.nId, pWidget);
        }
    }
    new CPaintLayer(this,
                    [this](QPainter& painter, const QRegion& area) { PaintWith(painter, area); });
}

// The controller's paint brings the status line up to date, so it runs only for an area that the
// controller invalidated itself. A control that repaints (a progress step) or a grab draws the
// lamps and leaves the status line alone: a run's text must stand until the run changes the state.
void CMainWindow::PaintWith(QPainter& painter, const QRegion& area) {
    m_pPainter = &painter;
    if (m_invalidArea.intersects(area)) {
        m_invalidArea -= area;
        m_pDlg->OnPaint();
    } else {
        m_pDlg->DrawLamps();
    }
    m_pPainter = nullptr;
}

void CMainWindow::ConnectControls() {
    const auto connectClick = [this](int nId, auto handler) {
        connect(static_cast<QAbstractButton*>(Control(nId)), &QAbstractButton::clicked, this,
                handler);
    };
    connectClick(IDC_RADIO_ESC, [this] { m_pDlg->OnBnClickedEsc(); });
    connectClick(IDC_RADIO_ZOK, [this] { m_pDlg->OnBnClickedZok(); });
    connectClick(IDC_RADIO_ORNIII, [this] { m_pDlg->OnBnClickedOrniii(); });
    connectClick(IDC_UPDATE, [this] { ClickUpdate(); });
}

// A close asked for while the run hands out window events waits for the run's end.
void CMainWindow::ClickUpdate() {
    m_bInUpdateRun = true;
    m_pDlg->OnBnClickedUpdate();
    m_bInUpdateRun = false;
    while (DeliverOldestHeld(m_heldEvents)) {
    }
    if (m_bCloseHeld) {
        m_bCloseHeld = false;
        QDialog::done(QDialog::Rejected);
    }
}

void CMainWindow::done(int nResult) {
    if (m_bInUpdateRun) {
        m_bCloseHeld = true;
        return;
    }
    QDialog::done(nResult);
}

void CMainWindow::showEvent(QShowEvent* pEvent) {
    if (!m_bInitialised) {
        m_bInitialised = true;
        if (m_pDlg->OnInitDialog()) {
            FocusFirstTabStop();
        }
    }
    QDialog::showEvent(pEvent);
}

// What Windows' dialog manager does when the initialisation leaves the focus to it.
void CMainWindow::FocusFirstTabStop() {
    for (const SControlTemplate& control : MainDialogTemplate().controls) {
        QWidget* pControl = Control(control.nId);
        if (control.bTabStop && pControl && pControl->isEnabled()) {
            pControl->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CMainWindow::timerEvent(QTimerEvent* pEvent) {
    for (const auto& [nIdEvent, nQtTimerId] : m_qtTimerIds) {
        if (nQtTimerId == pEvent->timerId()) {
            m_pDlg->OnTimer(nIdEvent);
            return;
        }
    }
    QDialog::timerEvent(pEvent);
}

void CMainWindow::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier) {
        m_pDlg->OnSysCommand(IDM_ABOUTBOX);
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

// The window has no system menu of its own here: its items are offered on the context menu.
void CMainWindow::contextMenuEvent(QContextMenuEvent* pEvent) {
    if (m_menuItems.empty()) {
        return;
    }
    QMenu menu(this);
    for (const auto& [nId, strText] : m_menuItems) {
        const unsigned nCommand = nId;
        menu.addAction(strText, this, [this, nCommand] { m_pDlg->OnSysCommand(nCommand); });
    }
    menu.exec(pEvent->globalPos());
}

void CMainWindow::SetWindowText(const std::string& strText) {
    setWindowTitle(FromUtf8(strText));
}

void CMainWindow::SetDlgItemText(int nId, const std::string& strText) {
    SetControlText(Control(nId), FromUtf8(strText));
}

std::string CMainWindow::GetDlgItemText(int nId) const {
    return ToUtf8(ControlText(Control(nId)));
}

// On Windows a disabled control keeps the focus; Qt hands it on to the next one. When the control
// is enabled again it gets the focus back, unless the user has put it elsewhere meanwhile.
void CMainWindow::EnableWindow(int nId, bool bEnable) {
    QWidget* pControl = Control(nId);
    if (!pControl) {
        return;
    }
    const bool bHadFocus = focusWidget() == pControl;
    pControl->setEnabled(bEnable);
    if (!bEnable && bHadFocus) {
        m_pFocusOwner = pControl;
        m_pFocusStandIn = focusWidget();
    } else if (bEnable && pControl == m_pFocusOwner) {
        if (focusWidget() == m_pFocusStandIn) {
            pControl->setFocus(Qt::OtherFocusReason);
        }
        m_pFocusOwner = nullptr;
    }
}

SRect CMainWindow::GetControlRect(int nId) const {
    const QWidget* pControl = Control(nId);
    if (!pControl) {
        return SRect{};
    }
    const QRect area = pControl->geometry();
    return SRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void CMainWindow::InvalidateRect(const SRect& rect) {
    m_invalidArea += ToQRect(rect);
    update(ToQRect(rect));
}

void CMainWindow::SetTimer(unsigned nIdEvent, unsigned nElapseMs) {
    KillTimer(nIdEvent);
    m_qtTimerIds[nIdEvent] = startTimer(std::chrono::milliseconds(nElapseMs), Qt::PreciseTimer);
}

void CMainWindow::KillTimer(unsigned nIdEvent) {
    const auto it = m_qtTimerIds.find(nIdEvent);
    if (it != m_qtTimerIds.end()) {
        killTimer(it->second);
        m_qtTimerIds.erase(it);
    }
}

// One icon serves both sizes: it holds every size and the system picks.
void CMainWindow::SetIcon(int, bool) {
    setWindowIcon(ProgramIcon());
}

bool CMainWindow::AppendSystemMenuItem(unsigned nId, const std::string& strText) {
    m_menuItems.emplace_back(nId, FromUtf8(strText));
    return true;
}

void CMainWindow::DefaultSysCommand(unsigned nId) {
    switch (nId & kSysCommandMask) {
        case SC_MINIMIZE:
            showMinimized();
            break;
        case SC_RESTORE:
            showNormal();
            break;
        case SC_CLOSE:
            close();
            break;
        default:
            break;
    }
}

void CMainWindow::ShowAboutBox() {
    CAboutDlg about(this);
    about.exec();
}

void CMainWindow::MessageBox(const std::string& strText, EMessageBoxKind kind) {
    const QMessageBox::Icon icon =
        kind == EMessageBoxKind::ErrorIcon ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, QCoreApplication::applicationName(), FromUtf8(strText), QMessageBox::Ok,
                    this);
    box.exec();
}

std::string CMainWindow::GetOpenFileName(const std::string& strMfcFilter) {
    const QString strPath = QFileDialog::getOpenFileName(
        this, QString(), QString(), QtFileFilterFromMfc(FromUtf8(strMfcFilter)));
    // The run that follows may hold the window for seconds: the area the dialog covered is
    // drawn again first. The sync waits for the window system to report that area.
    const CEventGate gate(*this, m_heldEvents, 0);
    QGuiApplication::sync();
    return ToUtf8(strPath);
}

// Paints the invalid areas only, as they stand: a progress step redraws its field, not the window.
void CMainWindow::UpdateWindow() {
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

// Held events go first, in their order; the events that arrive meanwhile wait behind them.
void CMainWindow::PumpMessage() {
    if (DeliverOldestHeld(m_heldEvents)) {
        HandOutEvents(0, QEventLoop::ExcludeUserInputEvents);
    } else {
        HandOutEvents(1, QEventLoop::AllEvents);
    }
}

void CMainWindow::HandOutEvents(int nAllowed, QEventLoop::ProcessEventsFlags flags) {
    const CEventGate gate(*this, m_heldEvents, nAllowed);
    QCoreApplication::processEvents(flags);
}

// Input stays queued in the window system until the window takes events again.
void CMainWindow::RepaintOnly() {
    HandOutEvents(0, QEventLoop::ExcludeUserInputEvents);
}

// Short slices, so that a window dragged across is drawn again at once behind it.
void CMainWindow::Sleep(uint32_t nMs) {
    const uint32_t nStart = GetTickCount();
    for (uint32_t nElapsed = 0; nElapsed < nMs; nElapsed = GetTickCount() - nStart) {
        RepaintOnly();
        QThread::msleep(std::min(nMs - nElapsed, kRepaintSliceMs));
    }
}

uint32_t CMainWindow::GetTickCount() const {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool CMainWindow::IsIconic() const {
    return isMinimized();
}

void CMainWindow::DrawFilledRect(const SRect& rect, SRgb colour) {
    if (!m_pPainter) {
        return;
    }
    const QRect area = ToQRect(rect);
    m_pPainter->fillRect(area, QColor(colour.r, colour.g, colour.b));
    DrawRing(*m_pPainter, area, Qt::black, Qt::black);
}

void CMainWindow::DrawSunkenEdge(const SRect& rect) {
    if (!m_pPainter) {
        return;
    }
    const QRect outer = ToQRect(rect);
    const QPalette& colours = palette();
    DrawRing(*m_pPainter, outer, colours.dark().color(), colours.light().color());
    DrawRing(*m_pPainter, outer.adjusted(1, 1, -1, -1), colours.shadow().color(),
             colours.midlight().color());
}
