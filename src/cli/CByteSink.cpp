// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CByteSink.h"

void CConsoleSink::Write(std::string_view bytes) {
    std::optional<std::string> error = WriteConsole(m_stream, bytes);
    if (error && !m_firstError) {
        m_firstError = std::move(error);
    }
}
