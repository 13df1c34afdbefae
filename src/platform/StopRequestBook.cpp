// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StopRequestBook.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// As a shell counts the status of a program a signal ended.
constexpr int kExitSignalBase = 128;

std::atomic<int> g_nRequests{0};
std::atomic<int> g_nFirstRequest{0};

std::mutex g_mutex;
std::vector<EStopRequest> g_requests;
std::function<void()> g_lastWords;
bool g_bCountEvery = false;

// Held while the last words are said, so that whoever replaces them waits until they are out.
std::mutex g_lastWordsMutex;

}  // namespace

bool NoteStopRequest(EStopRequest request) {
    const std::lock_guard lock(g_mutex);
    g_requests.push_back(request);
    int nNone = 0;
    g_nFirstRequest.compare_exchange_strong(nNone, int(request));
    g_nRequests.fetch_add(1);
    return !g_bCountEvery && g_requests.size() > 1;
}

EStopRequest FirstStopRequest() {
    const int nRequest = g_nFirstRequest.load();
    return nRequest != 0 ? EStopRequest(nRequest) : EStopRequest::Interrupt;
}

void SayLastWords() {
    const std::lock_guard saying(g_lastWordsMutex);
    std::function<void()> lastWords;
    {
        const std::lock_guard lock(g_mutex);
        lastWords = g_lastWords;
    }
    if (lastWords) {
        lastWords();
    }
}

bool IsStopRequested() {
    return g_nRequests.load() > 0;
}

int StopExitStatus() {
    return kExitSignalBase + int(FirstStopRequest());
}

void SetLastWords(std::function<void()> lastWords) {
    const std::lock_guard saying(g_lastWordsMutex);
    const std::lock_guard lock(g_mutex);
    g_lastWords = std::move(lastWords);
}

void CountEveryStopRequest() {
    const std::lock_guard lock(g_mutex);
    g_bCountEvery = true;
}

int StopRequestCount() {
    return g_nRequests.load();
}

EStopRequest StopRequestAt(int nIndex) {
    const std::lock_guard lock(g_mutex);
    return nIndex >= 0 && size_t(nIndex) < g_requests.size() ? g_requests[size_t(nIndex)]
                                                             : EStopRequest::Interrupt;
}
