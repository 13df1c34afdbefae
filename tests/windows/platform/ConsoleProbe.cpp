// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleProbe.h"

#include <windows.h>
// windows.h names its own WriteConsole after the W call.
#undef WriteConsole

#include <string>

#include "platform/Console.h"
#include "platform/StopRequest.h"

// The pipe to the test stays the standard error, whatever a new console does to the handles.
int TakeConsoleEvent() {
    const HANDLE hPipe = GetStdHandle(STD_ERROR_HANDLE);
    FreeConsole();
    const bool bConsole = AllocConsole();
    SetStdHandle(STD_ERROR_HANDLE, hPipe);
    if (!bConsole) {
        WriteConsole(EConsoleStream::Err, "no console\n");
        return 1;
    }
    SetConsoleCtrlHandler(nullptr, FALSE);
    InstallStopRequests();
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    if (WaitForStopRequest(60000)) {
        WriteConsole(EConsoleStream::Err, "stop " + std::to_string(int(StopRequestAt(0))) + '\n');
    }
    return StopExitStatus();
}
