// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/CMainDialog.h"

#include <vector>

#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "platform/Clock.h"
#include "platform/win32/WideText.h"
#include "wingui/AboutBox.h"
#include "wingui/DpiScaling.h"
#include "wingui/LogoBitmap.h"
#include "wingui/OpenFileFilter.h"
#include "wingui/ProgramCaption.h"
#include "wingui/WindowCentring.h"

namespace {

// Room for any path the system's file dialog hands back.
constexpr DWORD kOpenFilePathUnits = 32768;

// The flags MFC's open-file dialog gives itself; the program adds none of its own.
constexpr DWORD kOpenFileFlags =
    OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

// Asks for the logo to be fitted into its control again.
constexpr UINT kRefitLogoMessage = WM_APP;

SRect ToSRect(const RECT& rect) {
    return SRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

CMainDialog::CMainDialog(HINSTANCE hInstance)
    : m_hInstance(hInstance),
      m_pDlg(std::make_unique<CKelvoranUpdateToolDlg>(*this)),
      m_strCaption(ProgramCaption()) {}

// The controller goes first: it closes the port.
CMainDialog::~CMainDialog() {
    m_pDlg.reset();
    if (m_hLogo != nullptr) {
        DeleteObject(m_hLogo);
    }
    for (const HICON hIcon : {m_hBigIcon, m_hSmallIcon}) {
        if (hIcon != nullptr) {
            DestroyIcon(hIcon);
        }
    }
}

void CMainDialog::DoModal() {
    DialogBoxParamW(m_hInstance, MAKEINTRESOURCEW(IDD_KELVORAN_UPDATE_TOOL_DIALOG), nullptr,
                    DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CMainDialog::DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_INITDIALOG) {
        auto* pDialog = reinterpret_cast<CMainDialog*>(lParam);
        SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        pDialog->m_hWnd = hWnd;
    }
    auto* pDialog = reinterpret_cast<CMainDialog*>(GetWindowLongPtrW(hWnd, DWLP_USER));
    return pDialog != nullptr ? pDialog->HandleMessage(nMessage, wParam) : FALSE;
}

INT_PTR CMainDialog::HandleMessage(UINT nMessage, WPARAM wParam) {
    switch (nMessage) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_SYSCOMMAND:
            return OnSysCommand(wParam);
        case WM_PAINT:
            OnPaint();
            return TRUE;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(m_hBigIcon);
        case WM_TIMER:
            m_pDlg->OnTimer(wParam);
            return TRUE;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        // The lamps' controls only mark where the dialog paints; they draw nothing themselves.
        case WM_DRAWITEM:
            return TRUE;
        case kRefitLogoMessage:
            ShowLogo();
            return TRUE;
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam));
            return FALSE;
        default:
            return FALSE;
    }
}

BOOL CMainDialog::OnInitDialog() {
    m_nOpeningDpi = GetDpiForWindow(m_hWnd);
    m_nDpi = m_nOpeningDpi;
    ShowLogo();
    CentreDialog(m_hWnd);
    return m_pDlg->OnInitDialog() ? TRUE : FALSE;
}

void CMainDialog::OnCommand(int nId, int nCode) {
    switch (nId) {
        case IDOK:
        case IDCANCEL:
            EndOrHoldClose();
            return;
        default:
            break;
    }
    if (nCode != BN_CLICKED) {
        return;
    }
    switch (nId) {
        case IDC_RADIO_ESC:
            m_pDlg->OnBnClickedEsc();
            break;
        case IDC_RADIO_ZOK:
            m_pDlg->OnBnClickedZok();
            break;
        case IDC_RADIO_ORNIII:
            m_pDlg->OnBnClickedOrniii();
            break;
        case IDC_UPDATE:
            ClickUpdate();
            break;
        default:
            break;
    }
}

// The controller decides; a command it hands back gets the dialog manager's own handling.
bool CMainDialog::OnSysCommand(WPARAM nCommand) {
    m_bDefaultSysCommand = false;
    m_pDlg->OnSysCommand(static_cast<unsigned>(nCommand));
    return !m_bDefaultSysCommand;
}

// A close asked for while a run hands out messages waits for the run's end.
void CMainDialog::ClickUpdate() {
    m_bInUpdateRun = true;
    m_pDlg->OnBnClickedUpdate();
    m_bInUpdateRun = false;
    if (m_bCloseHeld) {
        m_bCloseHeld = false;
        EndDialog(m_hWnd, IDCANCEL);
    }
}

void CMainDialog::EndOrHoldClose() {
    if (m_bInUpdateRun) {
        m_bCloseHeld = true;
        return;
    }
    EndDialog(m_hWnd, IDCANCEL);
}

void CMainDialog::OnPaint() {
    PAINTSTRUCT paint;
    const HDC hDc = BeginPaint(m_hWnd, &paint);
    if (::IsIconic(m_hWnd)) {
        PaintIcon(hDc);
    } else {
        m_hPaintDc = hDc;
        m_pDlg->OnPaint();
        m_hPaintDc = nullptr;
    }
    EndPaint(m_hWnd, &paint);
}

// Where the system still paints a minimised window, it shows the program icon in the middle.
void CMainDialog::PaintIcon(HDC hDc) {
    SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hDc), 0);
    const int nIconCx = GetSystemMetricsForDpi(SM_CXICON, m_nDpi);
    const int nIconCy = GetSystemMetricsForDpi(SM_CYICON, m_nDpi);
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int nX = (client.right - client.left - nIconCx + 1) / 2;
    const int nY = (client.bottom - client.top - nIconCy + 1) / 2;
    DrawIcon(hDc, nX, nY, m_hBigIcon);
}

// The dialog manager lays the controls out anew after this; the lamps follow by their scale, the
// logo once the controls stand where they go. The icons are drawn again for the new size.
void CMainDialog::OnDpiChanged(unsigned nDpi) {
    m_nDpi = nDpi;
    SetIcon(m_nIconId, true);
    SetIcon(m_nIconId, false);
    PostMessageW(m_hWnd, kRefitLogoMessage, 0, 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HICON CMainDialog::LoadIconForDpi(int nIconId, bool bBigIcon) const {
    const int nCx = GetSystemMetricsForDpi(bBigIcon ? SM_CXICON : SM_CXSMICON, m_nDpi);
    const int nCy = GetSystemMetricsForDpi(bBigIcon ? SM_CYICON : SM_CYSMICON, m_nDpi);
    return static_cast<HICON>(
        LoadImageW(m_hInstance, MAKEINTRESOURCEW(nIconId), IMAGE_ICON, nCx, nCy, 0));
}

RECT CMainDialog::ToClientRect(const SRect& rect) const {
    const SRect scaled = ScaleRectForDpi(rect, m_nOpeningDpi, m_nDpi);
    return RECT{scaled.left, scaled.top, scaled.right, scaled.bottom};
}

void CMainDialog::ShowLogo() {
    const HWND hLogo = GetDlgItem(m_hWnd, IDC_LOGO);
    RECT area;
    GetClientRect(hLogo, &area);
    const HBITMAP hLogoBitmap =
        MakeLogoBitmap(m_hInstance, IDB_LOGO, SSize{area.right, area.bottom}, m_nDpi);
    if (hLogoBitmap == nullptr) {
        return;
    }
    SendMessageW(hLogo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hLogoBitmap));
    if (m_hLogo != nullptr) {
        DeleteObject(m_hLogo);
    }
    m_hLogo = hLogoBitmap;
}

void CMainDialog::SetWindowText(const std::string& strText) {
    SetWindowTextW(m_hWnd, ToWide(strText).c_str());
}

void CMainDialog::SetDlgItemText(int nId, const std::string& strText) {
    SetDlgItemTextW(m_hWnd, nId, ToWide(strText).c_str());
}

std::string CMainDialog::GetDlgItemText(int nId) const {
    const HWND hControl = GetDlgItem(m_hWnd, nId);
    if (hControl == nullptr) {
        return std::string();
    }
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hControl)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hControl, text.data(), static_cast<int>(text.size()))));
    return ToUtf8(text);
}

void CMainDialog::EnableWindow(int nId, bool bEnable) {
    ::EnableWindow(GetDlgItem(m_hWnd, nId), bEnable ? TRUE : FALSE);
}

// In the pixels of the opening DPI, as every rectangle the controller holds.
SRect CMainDialog::GetControlRect(int nId) const {
    RECT rect;
    if (!GetWindowRect(GetDlgItem(m_hWnd, nId), &rect)) {
        return SRect{};
    }
    MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return ScaleRectForDpi(ToSRect(rect), m_nDpi, m_nOpeningDpi);
}

void CMainDialog::InvalidateRect(const SRect& rect) {
    const RECT area = ToClientRect(rect);
    ::InvalidateRect(m_hWnd, &area, TRUE);
}

void CMainDialog::SetTimer(unsigned nIdEvent, unsigned nElapseMs) {
    ::SetTimer(m_hWnd, nIdEvent, nElapseMs, nullptr);
}

void CMainDialog::KillTimer(unsigned nIdEvent) {
    ::KillTimer(m_hWnd, nIdEvent);
}

// Each size drawn from the icon's own pictures for the window's DPI; the window keeps the icon
// until the next one replaces it.
void CMainDialog::SetIcon(int nIconId, bool bBigIcon) {
    HICON& hShown = bBigIcon ? m_hBigIcon : m_hSmallIcon;
    const HICON hIcon = LoadIconForDpi(nIconId, bBigIcon);
    SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(hIcon));
    if (hShown != nullptr) {
        DestroyIcon(hShown);
    }
    hShown = hIcon;
    m_nIconId = nIconId;
}

bool CMainDialog::AppendSystemMenuItem(unsigned nId, const std::string& strText) {
    const HMENU hMenu = GetSystemMenu(m_hWnd, FALSE);
    if (hMenu == nullptr) {
        return false;
    }
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(hMenu, MF_STRING, nId, ToWide(strText).c_str());
    return true;
}

void CMainDialog::DefaultSysCommand(unsigned) {
    m_bDefaultSysCommand = true;
}

void CMainDialog::ShowAboutBox() {
    RunAboutBox(m_hInstance, m_hWnd);
}

void CMainDialog::MessageBox(const std::string& strText, EMessageBoxKind kind) {
    const UINT nType = kind == EMessageBoxKind::ErrorIcon ? MB_OK | MB_ICONERROR : MB_OK;
    MessageBoxW(m_hWnd, ToWide(strText).c_str(), m_strCaption.c_str(), nType);
}

std::string CMainDialog::GetOpenFileName(const std::string& strMfcFilter) {
    const std::wstring filter = OpenFileFilterFromMfc(ToWide(strMfcFilter));
    std::vector<wchar_t> path(kOpenFilePathUnits, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_hWnd;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kOpenFilePathUnits;
    dialog.Flags = kOpenFileFlags;
    const bool bChosen = GetOpenFileNameW(&dialog) != FALSE;
    // The run that follows may hold the window for seconds: what the dialog covered is drawn
    // again first.
    ::UpdateWindow(m_hWnd);
    return bChosen ? ToUtf8(path.data()) : std::string();
}

void CMainDialog::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

// Everything queued is handed out, the dialog's keys through the dialog manager. A quit request
// stays queued for the modal loop, which ends on it after the run.
void CMainDialog::PumpMessage() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!IsDialogMessageW(m_hWnd, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Wakes for each paint the window needs and for nothing else.
void CMainDialog::Sleep(uint32_t nMs) {
    const uint32_t nStart = GetTickCount();
    for (uint32_t nElapsed = 0; nElapsed < nMs; nElapsed = GetTickCount() - nStart) {
        ::UpdateWindow(m_hWnd);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, nMs - nElapsed, QS_PAINT);
    }
}

uint32_t CMainDialog::GetTickCount() const {
    return TickCountMs();
}

bool CMainDialog::IsIconic() const {
    return ::IsIconic(m_hWnd) != FALSE;
}

// The paint context's own pen, the default one-pixel black, draws the outline.
void CMainDialog::DrawFilledRect(const SRect& rect, SRgb colour) {
    if (m_hPaintDc == nullptr) {
        return;
    }
    const RECT area = ToClientRect(rect);
    const HBRUSH hBrush = CreateSolidBrush(RGB(colour.r, colour.g, colour.b));
    const HGDIOBJ hOldBrush = SelectObject(m_hPaintDc, hBrush);
    Rectangle(m_hPaintDc, area.left, area.top, area.right, area.bottom);
    SelectObject(m_hPaintDc, hOldBrush);
    DeleteObject(hBrush);
}

void CMainDialog::DrawSunkenEdge(const SRect& rect) {
    if (m_hPaintDc == nullptr) {
        return;
    }
    RECT area = ToClientRect(rect);
    DrawEdge(m_hPaintDc, &area, EDGE_SUNKEN, BF_RECT);
}
