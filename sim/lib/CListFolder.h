// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "SListFault.h"

// The folder of the device list, held open and locked for one change. The list is read and
// replaced by its name in this very folder, looked at without following a link, so that a path
// swapped for a link, a device or a FIFO in between is refused rather than read or replaced. The
// lock is shared with every other simulator that changes a list in the folder.
class CListFolder {
public:
    // How long a change waits for another process's lock of the folder.
    static constexpr int kLockWaitMs = 2000;

    explicit CListFolder(const QByteArray& folder);
    ~CListFolder();
    CListFolder(const CListFolder&) = delete;
    CListFolder& operator=(const CListFolder&) = delete;

    // Why the folder could not be opened or locked; then nothing else is tried.
    const std::optional<SListFault>& Fault() const { return m_fault; }
    // The list's text, empty when there is no list; nMode its permissions when there is one.
    std::optional<SListFault> Read(const QByteArray& name, QByteArray& text,
                                   std::optional<mode_t>& nMode) const;
    // Puts the text in place of the list in one step, readers seeing the old list or the new one,
    // with the permissions given (or those a new file gets).
    std::optional<SListFault> Replace(const QByteArray& name, const QByteArray& text,
                                      std::optional<mode_t> nMode) const;

private:
    void Lock();

    int m_fd;
    std::optional<SListFault> m_fault;
};
