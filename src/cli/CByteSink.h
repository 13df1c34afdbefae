// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Console.h"

// Where the console's bytes go.
class CByteSink {
public:
    virtual ~CByteSink() = default;
    virtual void Write(std::string_view bytes) = 0;
};

// A standard stream, written through at once: a script reading the pipe sees every line when it
// happens, and both streams in the order they came. The first failed write's reason is kept.
class CConsoleSink : public CByteSink {
public:
    explicit CConsoleSink(EConsoleStream stream) : m_stream(stream) {}
    void Write(std::string_view bytes) override;
    // The system's reason for the first write that did not go through; none while all did.
    const std::optional<std::string>& FirstError() const { return m_firstError; }

private:
    EConsoleStream m_stream;
    std::optional<std::string> m_firstError;
};

// The bytes kept in memory, for the tests.
class CStringSink : public CByteSink {
public:
    void Write(std::string_view bytes) override { m_strBytes += bytes; }
    const std::string& Bytes() const { return m_strBytes; }

private:
    std::string m_strBytes;
};
