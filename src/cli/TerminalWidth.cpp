// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalWidth.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#endif

std::optional<int> QueryTerminalColumns(FILE* pStream) {
#ifdef Q_OS_WIN
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const auto hConsole = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pStream)));
    if (GetConsoleScreenBufferInfo(hConsole, &info)) {
        return info.srWindow.Right - info.srWindow.Left + 1;
    }
#else
    winsize size{};
    if (ioctl(fileno(pStream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    return std::nullopt;
}
