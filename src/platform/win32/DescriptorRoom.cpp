// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DescriptorRoom.h"

#include <windows.h>

namespace {

// Windows sets no limit of its own worth telling (millions of handles): the room for any bench.
constexpr int kCountedHandles = 4096;

}  // namespace

int OpenFileLimit() {
    return kCountedHandles;
}

int FreeOpenFiles() {
    DWORD nOpen = 0;
    if (!GetProcessHandleCount(GetCurrentProcess(), &nOpen) || nOpen >= DWORD(kCountedHandles)) {
        return nOpen >= DWORD(kCountedHandles) ? 0 : kCountedHandles;
    }
    return kCountedHandles - int(nOpen);
}
