// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QIcon>
#include <QRegion>
#include <map>
#include <memory>
#include <vector>

#include "app/CDialogHost.h"
#include "gui/CEventGate.h"

class CKelvoranUpdateToolDlg;
class QPainter;

// The main window, dialog 102: its controls laid out from the template, its events handed to the
// controller, and the window services the controller asks for carried out with Qt. The controller
// is initialised when the window is first shown; tests may derive from the window to answer the
// file dialog and the message boxes themselves.
class CMainWindow : public QDialog, public CDialogHost {
    Q_OBJECT

public:
    explicit CMainWindow(QWidget* pParent = nullptr);
    ~CMainWindow() override;

    CKelvoranUpdateToolDlg& Dlg() { return *m_pDlg; }
    // The control with the id, or null for an id the window does not have.
    QWidget* Control(int nId) const { return m_controls.value(nId); }

    void SetWindowText(const std::string& strText) override;
    void SetDlgItemText(int nId, const std::string& strText) override;
    std::string GetDlgItemText(int nId) const override;
    void EnableWindow(int nId, bool bEnable) override;
    SRect GetControlRect(int nId) const override;
    void InvalidateRect(const SRect& rect) override;
    void SetTimer(unsigned nIdEvent, unsigned nElapseMs) override;
    void KillTimer(unsigned nIdEvent) override;
    void SetIcon(int nIconId, bool bBigIcon) override;
    bool AppendSystemMenuItem(unsigned nId, const std::string& strText) override;
    void DefaultSysCommand(unsigned nId) override;
    void ShowAboutBox() override;
    void MessageBox(const std::string& strText, EMessageBoxKind kind) override;
    std::string GetOpenFileName(const std::string& strMfcFilter) override;
    void UpdateWindow() override;
    void PumpMessage() override;
    void Sleep(uint32_t nMs) override;
    uint32_t GetTickCount() const override;
    bool IsIconic() const override;
    void DrawFilledRect(const SRect& rect, SRgb colour) override;
    void DrawSunkenEdge(const SRect& rect) override;

    // Ends the window, unless an update run is going on: then it ends when the run is over.
    void done(int nResult) override;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void CreateControls();
    void ConnectControls();
    void ClickUpdate();
    void FocusFirstTabStop();
    void PaintWith(QPainter& painter, const QRegion& area);
    // Runs the pending events with at most nAllowed of them handed out (see CEventGate).
    void HandOutEvents(int nAllowed, QEventLoop::ProcessEventsFlags flags);
    void RepaintOnly();

    std::unique_ptr<CKelvoranUpdateToolDlg> m_pDlg;
    QHash<int, QWidget*> m_controls;
    std::map<unsigned, int> m_qtTimerIds;  // by the controller's timer id
    std::vector<std::pair<unsigned, QString>> m_menuItems;
    HeldEvents m_heldEvents;
    QPainter* m_pPainter = nullptr;
    // A control disabled while it had the focus, and where Qt moved the focus from it.
    QWidget* m_pFocusOwner = nullptr;
    QWidget* m_pFocusStandIn = nullptr;
    QRegion m_invalidArea;  // what the controller invalidated and no paint has covered yet
    bool m_bInitialised = false;
    bool m_bInUpdateRun = false;
    bool m_bCloseHeld = false;
};
