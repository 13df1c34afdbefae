// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Tells when the devices present may have changed, so that a search for a device lists again
// only then: the system's USB and terminal devices coming and going, or a file that stands in
// for the system's listing being made, written, replaced or removed. The system queues the
// changes from the moment the watch is made. Where it cannot watch, every question is answered
// yes, each wait after kBlindWaitMs. Safe to use from several threads.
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
    // True when something changed since the watch was made or last taken, waiting up to
    // nTimeoutMs for a change; the change stays there for TakeChange.
    bool WaitForChange(uint32_t nTimeoutMs);
    // True when something changed since the watch was made or last taken; takes the changes, so
    // that the next call tells only of later ones.
    bool TakeChange();

    // How long a wait of a watch that cannot see changes lasts at most before it answers yes.
    static constexpr uint32_t kBlindWaitMs = 5;

    // What the system queues the changes in.
    struct SSource;

private:
    // Moves what the system queued into m_bChanged; true when it holds a change.
    bool GatherQueued();

    std::unique_ptr<SSource> m_source;
    std::mutex m_mutex;
    bool m_bChanged = false;
};
