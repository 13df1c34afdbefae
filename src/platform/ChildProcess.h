// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/StopRequest.h"

// This program's own executable, to start more runs of it; empty where the system does not tell.
std::string OwnProgramPath();

// Another program run beside this one: its input the null device, its output and its errors
// merged into one stream that this program reads. A child left running when its object goes is
// killed and waited for.
class CChildProcess {
public:
    CChildProcess();
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // The words are the program's arguments after its name, handed over unchanged; it runs in a
    // process group of its own, so that a Ctrl+C at the terminal reaches this program alone.
    // False when it could not be started.
    bool Start(const std::string& strProgram, const std::vector<std::string>& args);
    // What it wrote since the last call, without waiting.
    std::string TakeOutput();
    // True once it has ended and everything it wrote has been read.
    bool HasEnded();
    // Its exit status once it ended; none when it was ended by a signal (or crashed).
    std::optional<int> ExitCode() const;
    // Passes a stop request on, as the user gave it to this program.
    void PassOn(EStopRequest request);
    // Ends it at once.
    void Kill();
    // True once it ended within nMs.
    bool WaitForEnd(uint32_t nMs);

    struct SState;

private:
    friend void WaitForChildren(const std::vector<CChildProcess*>& children, uint32_t nMs);

    std::unique_ptr<SState> m_state;
};

// Waits until one of the children has written or ended, a stop request came, or nMs passed.
void WaitForChildren(const std::vector<CChildProcess*>& children, uint32_t nMs);
