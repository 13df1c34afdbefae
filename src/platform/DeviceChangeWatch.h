// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Tells when the devices present may have changed, so that a search for a device lists again
// only then: the system's USB and terminal devices coming and going, or a file that stands in
// for the system's listing being made, written, replaced or removed. The system queues the
// changes from the moment the watch is made. Where it cannot watch, every question is answered
// yes, each wait after kBlindWaitMs.
class CDeviceChangeWatch {
public:
    // The system's devices.
    CDeviceChangeWatch();
    // The file at the path (its folder must be there when the watch is made).
    explicit CDeviceChangeWatch(const std::string& strFile);
    ~CDeviceChangeWatch();
    CDeviceChangeWatch(const CDeviceChangeWatch&) = delete;
    CDeviceChangeWatch& operator=(const CDeviceChangeWatch&) = delete;

    // Whether changes can be seen at all.
    bool IsWatching() const;
    // True when something changed since the watch was made or last asked, waiting up to
    // nTimeoutMs for a change; takes the changes, so that the next call tells only of later ones.
    bool WaitForChange(uint32_t nTimeoutMs);
    // The same without waiting.
    bool TakeChange() { return WaitForChange(0); }

    // How long a wait of a watch that cannot see changes lasts at most before it answers yes.
    static constexpr uint32_t kBlindWaitMs = 5;

    // What the system queues the changes in.
    struct SSource;

private:
    std::unique_ptr<SSource> m_source;
};
