// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-window-probe: what the windows of the desktop show, as another program on the same
// desktop asks it of them, for the rig that drives the window under Wine. One line a window:
//   window  HWND OWNER PID CLASS "L T R B" TITLE
//   control HWND PARENT ID CLASS "L T R B" ENABLED CHECKED TEXT
// tab-separated, rectangles in screen coordinates, CHECKED 1/0 for check boxes and radio buttons
// and - otherwise, a picture's resource as its text ("#128"), texts
// in UTF-8 with backslash, tab, CR and LF escaped. Only visible windows of other processes.
//   kelvoran-window-probe.exe [--desktop NAME]
// With --desktop, the windows of that desktop (a `wine explorer /desktop=NAME` one).
#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/WideText.h"

namespace {

constexpr int kClassChars = 256;
constexpr DWORD kTextWaitMs = 2000;
constexpr int kTextChars = 4096;
constexpr wchar_t kOrdinalMark = 0xFFFF;

std::string Escaped(const std::wstring& text) {
    std::string out;
    for (const char c : ToUtf8(text)) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[kClassChars] = {};
    GetClassNameW(hWnd, name, kClassChars);
    return name;
}

// Edit boxes and combo boxes keep their text themselves: asked with WM_GETTEXT, through
// SendMessageTimeout, so that a window whose thread is busy (a run holds it, answering once a
// frame) delays the answer but cannot hang the probe. Every other window's text is read where
// the system keeps it, without a message, as the screen shows it while its thread is busy.
std::wstring TextOf(HWND hWnd) {
    std::vector<wchar_t> buffer(kTextChars, L'\0');
    const std::wstring strClass = ClassOf(hWnd);
    if (strClass == L"Edit" || strClass.starts_with(L"ComboBox")) {
        DWORD_PTR nCopied = 0;
        if (!SendMessageTimeoutW(hWnd, WM_GETTEXT, buffer.size(),
                                 reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                                 kTextWaitMs, &nCopied)) {
            return std::wstring();
        }
        return std::wstring(buffer.data(), nCopied);
    }
    const int nCopied = InternalGetWindowText(hWnd, buffer.data(), kTextChars);
    const std::wstring text(buffer.data(), nCopied > 0 ? nCopied : 0);
    // A picture's static holds the resource it shows as 0xFFFF and its number: "#128".
    if (text.size() >= 2 && text[0] == kOrdinalMark) {
        return L"#" + std::to_wstring(static_cast<unsigned>(text[1]));
    }
    return text;
}

std::string RectOf(HWND hWnd) {
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    char text[64];
    std::snprintf(text, sizeof text, "%ld %ld %ld %ld", rc.left, rc.top, rc.right, rc.bottom);
    return text;
}

std::string HandleText(HWND hWnd) {
    char text[32];
    std::snprintf(text, sizeof text, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hWnd)));
    return text;
}

// Check boxes and radio buttons alone have a check state to ask for.
std::string CheckedText(HWND hWnd) {
    const LONG_PTR nType = GetWindowLongPtrW(hWnd, GWL_STYLE) & BS_TYPEMASK;
    const bool bCheckable = nType == BS_CHECKBOX || nType == BS_AUTOCHECKBOX ||
                            nType == BS_RADIOBUTTON || nType == BS_AUTORADIOBUTTON ||
                            nType == BS_3STATE || nType == BS_AUTO3STATE;
    if (ClassOf(hWnd) != L"Button" || !bCheckable) {
        return "-";
    }
    DWORD_PTR nState = 0;
    SendMessageTimeoutW(hWnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kTextWaitMs, &nState);
    return nState == BST_CHECKED ? "1" : "0";
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

BOOL CALLBACK PrintControl(HWND hWnd, LPARAM) {
    if (!IsWindowVisible(hWnd)) {
        return TRUE;
    }
    Print("control\t" + HandleText(hWnd) + '\t' + HandleText(GetParent(hWnd)) + '\t' +
          std::to_string(GetDlgCtrlID(hWnd)) + '\t' + Escaped(ClassOf(hWnd)) + '\t' + RectOf(hWnd) +
          '\t' + (IsWindowEnabled(hWnd) ? "1" : "0") + '\t' + CheckedText(hWnd) + '\t' +
          Escaped(TextOf(hWnd)));
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND hWnd, LPARAM) {
    DWORD nPid = 0;
    GetWindowThreadProcessId(hWnd, &nPid);
    if (!IsWindowVisible(hWnd) || nPid == GetCurrentProcessId()) {
        return TRUE;
    }
    Print("window\t" + HandleText(hWnd) + '\t' + HandleText(GetWindow(hWnd, GW_OWNER)) + '\t' +
          std::to_string(nPid) + '\t' + Escaped(ClassOf(hWnd)) + '\t' + RectOf(hWnd) + '\t' +
          Escaped(TextOf(hWnd)));
    EnumChildWindows(hWnd, PrintControl, 0);
    return TRUE;
}

}  // namespace

int main() {
    int nArgs = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &nArgs);
    if (nArgs == 3 && std::wstring(args[1]) == L"--desktop") {
        HDESK hDesktop = OpenDesktopW(args[2], 0, FALSE, GENERIC_ALL);
        if (hDesktop == nullptr || !SetThreadDesktop(hDesktop)) {
            std::fputs("kelvoran-window-probe: no such desktop\n", stderr);
            return 1;
        }
    } else if (nArgs != 1) {
        std::fputs("usage: kelvoran-window-probe.exe [--desktop NAME]\n", stderr);
        return 2;
    }
    // Lines end in LF alone, as the shell that reads them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    EnumWindows(PrintWindow, 0);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
