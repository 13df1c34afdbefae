// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that nobody writes to: an open for reading that waits for a writer never returns.
inline std::string MakeFifo(const std::string& strPath) {
    return ::mkfifo(strPath.c_str(), 0600) == 0 ? strPath : std::string();
}

// Whether the call returns while the FIFO has no writer. A call stuck in its open is set free by
// a writer that comes and goes at once, so that a failing test ends instead of hanging.
inline bool ReturnsWithoutAWriter(const std::string& strFifo, std::function<void()> call) {
    std::future<void> done = std::async(std::launch::async, std::move(call));
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return true;
    }
    const int nFd = ::open(strFifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (nFd >= 0) {
        ::close(nFd);
    }
    done.wait();
    return false;
}
