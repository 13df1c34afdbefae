// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "SListFault.h"

// Where one change of the device list happens: the name of the list in its folder.
struct SListTarget {
    QByteArray folder;
    QByteArray name;
};

// The file a --list path keeps the list in: the path itself when it names a regular file or
// nothing yet, the regular file at the end of a symbolic link (the link stays as it is); a fault
// for anything else, so that a device, a FIFO or a folder is never read or replaced.
std::optional<SListFault> ResolveListTarget(const QString& strPath, SListTarget& target);
