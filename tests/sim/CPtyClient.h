// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's end of a simulated device, in plain POSIX calls: a raw terminal opened by path.
class CPtyClient {
public:
    CPtyClient() = default;
    ~CPtyClient();
    CPtyClient(const CPtyClient&) = delete;
    CPtyClient& operator=(const CPtyClient&) = delete;

    bool Open(const std::string& strPath);
    void Close();
    bool Write(const std::vector<uint8_t>& abyBytes);
    // Up to nCount bytes, waiting at most nTimeoutMs for all of them.
    std::vector<uint8_t> Read(size_t nCount, int nTimeoutMs);
    // Writes the bytes, then reads up to nExpected bytes (echo included) within nTimeoutMs.
    std::vector<uint8_t> Exchange(const std::vector<uint8_t>& abyBytes, size_t nExpected,
                                  int nTimeoutMs);
    // Whether the device hangs up within the time; bytes that come first are dropped.
    bool HungUp(int nTimeoutMs);

private:
    int m_fd = -1;
};
