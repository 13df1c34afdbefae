// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Console.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/SystemReason.h"
#include "platform/win32/WideText.h"

// windows.h names its own WriteConsole after the W call.
#undef WriteConsole

namespace {

// A console takes at most this many UTF-16 units at a time on older systems.
constexpr size_t kConsoleChunkUnits = 8192;

HANDLE HandleOf(EConsoleStream stream) {
    return GetStdHandle(stream == EConsoleStream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE hStream) {
    DWORD nMode = 0;
    return hStream != nullptr && hStream != INVALID_HANDLE_VALUE && GetConsoleMode(hStream, &nMode);
}

// A console shows UTF-16; a chunk never ends between the two halves of a surrogate pair.
std::optional<std::string> WriteToConsole(HANDLE hConsole, std::wstring_view text) {
    while (!text.empty()) {
        size_t nChunk = std::min(text.size(), kConsoleChunkUnits);
        if (nChunk < text.size() && IS_HIGH_SURROGATE(text[nChunk - 1])) {
            --nChunk;
        }
        DWORD nWritten = 0;
        if (!WriteConsoleW(hConsole, text.data(), DWORD(nChunk), &nWritten, nullptr)) {
            return SystemReason(GetLastError());
        }
        if (nWritten == 0) {
            return SystemReason(ERROR_WRITE_FAULT);
        }
        text.remove_prefix(nWritten);
    }
    return std::nullopt;
}

std::optional<std::string> WriteBytes(HANDLE hStream, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD nChunk = bytes.size() > MAXDWORD ? MAXDWORD : DWORD(bytes.size());
        DWORD nWritten = 0;
        if (!WriteFile(hStream, bytes.data(), nChunk, &nWritten, nullptr)) {
            return SystemReason(GetLastError());
        }
        if (nWritten == 0) {
            return SystemReason(ERROR_WRITE_FAULT);
        }
        bytes.remove_prefix(nWritten);
    }
    return std::nullopt;
}

}  // namespace

// Windows never gives a closed stream's place to a file opened later, and a reader gone makes a
// pipe's writes fail without ending the program. A console is asked to take the terminal's
// escapes that redraw a line, as Windows 10 consoles do once told.
void PrepareConsoleStreams() {
    for (const EConsoleStream stream : {EConsoleStream::Out, EConsoleStream::Err}) {
        const HANDLE hStream = HandleOf(stream);
        DWORD nMode = 0;
        if (IsConsole(hStream) && GetConsoleMode(hStream, &nMode)) {
            SetConsoleMode(hStream, nMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
}

bool IsConsoleTerminal(EConsoleStream stream) {
    return IsConsole(HandleOf(stream));
}

std::optional<int> ConsoleColumns(EConsoleStream stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(HandleOf(stream), &info)) {
        return std::nullopt;
    }
    const int nColumns = info.srWindow.Right - info.srWindow.Left + 1;
    return nColumns > 0 ? std::optional<int>(nColumns) : std::nullopt;
}

// A pipe or a file gets the UTF-8 bytes themselves.
std::optional<std::string> WriteConsole(EConsoleStream stream, std::string_view bytes) {
    const HANDLE hStream = HandleOf(stream);
    if (hStream == nullptr || hStream == INVALID_HANDLE_VALUE) {
        return SystemReason(ERROR_INVALID_HANDLE);
    }
    return IsConsole(hStream) ? WriteToConsole(hStream, ToWide(bytes)) : WriteBytes(hStream, bytes);
}
