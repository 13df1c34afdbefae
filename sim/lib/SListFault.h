// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why the device list could not be read or replaced.
enum class EListFault {
    // The path, or what its link leads to, is a device, a FIFO, a folder or nothing at all.
    NotRegular,
    // Larger than the program reads a list.
    TooLarge,
    // Another process held the folder's lock for longer than a change may wait.
    LockHeld,
    // The system refused, for the reason in nError.
    System,
};

struct SListFault {
    EListFault eKind = EListFault::System;
    int nError = 0;
};

// The reason as the user reads it.
QString DescribeListFault(const SListFault& fault);
