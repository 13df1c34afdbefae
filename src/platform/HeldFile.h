// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/FileFailure.h"
#include "platform/FileIdentity.h"

// A regular file from outside held open for reading while a run uses it, so that whatever
// happens to its name meanwhile, the run reads this very file.
class CHeldFile {
public:
    CHeldFile();
    ~CHeldFile();
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    // The name's own bytes; never waits while opening (a FIFO or a terminal given as the file).
    bool Open(const std::string& strName);
    const SFileFailure& Failure() const { return m_failure; }
    // A name that opens the held file from its start, whatever bytes its own name holds; the
    // name given where the system has none such.
    std::string NameToReopen() const { return m_strNameToReopen; }
    std::optional<SFileIdentity> Identity() const;

    struct SHandle;

private:
    std::unique_ptr<SHandle> m_handle;
    SFileFailure m_failure;
    std::string m_strNameToReopen;
};
