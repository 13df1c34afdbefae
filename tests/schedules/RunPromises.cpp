// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunPromises.h"

#include <sstream>

#include "common/ControlIds.h"

namespace {

// Turns the record of one finished run into sentences, one for each broken rule found. Whether the
// run showed a message box decides if the success or the failure rules apply; the poll timer, lock
// file and button rules then apply to both. The checks append to one shared list and none stops
// the others, so a single run can yield several entries. For a success, the device's sends are
// first folded into tries per frame and then compared with the file.
constexpr uint8_t kFrameAck = 0x01;
constexpr uint8_t kLinkStateUpdated = 3;
constexpr uint8_t kLinkStateNone = 0;

unsigned PollPeriodAfterRun(ESimFamily eFamily) {
    return eFamily == ESimFamily::Orniii ? kPollPeriodAfterOrniiiRunMs : kPollPeriodMs;
}

struct STries {
    std::vector<uint8_t> abyBytes;
    int nLastReply = -1;
};

// The device's sends, each run of equal sends taken as the tries of one frame.
std::vector<STries> GroupTries(const std::vector<SFrameRecord>& sends) {
    // Sends kFirst, kSecond, kSecond give two groups. This works only because neighbouring frames
    // of a file differ; two equal ones would merge into one group.
    std::vector<STries> groups;
    for (const SFrameRecord& send : sends) {
        if (groups.empty() || groups.back().abyBytes != send.abyBytes) {
            groups.push_back({send.abyBytes, -1});
        }
        // Overwritten by each send, so a refusal followed by an acknowledgement counts as
        // acknowledged, and the reverse does not.
        groups.back().nLastReply = send.nReply;
    }
    return groups;
}

// The device's side of a success: one run of tries per frame of the file, in file order, the
// last try of each acknowledged.
std::string CheckDeviceGotEveryFrame(const std::vector<SFrameRecord>& sends,
                                     const SUpdateFile& file) {
    const std::vector<STries> groups = GroupTries(sends);
    std::ostringstream text;
    // Stops at the shorter list, so a missing first frame is reported as wrong content at frame 0;
    // the count is compared only once the shared part matches.
    for (size_t i = 0; i < groups.size() && i < file.frames.size(); ++i) {
        if (groups[i].abyBytes != file.frames[i]) {
            text << "the device's frame " << i << " is not the file's";
            return text.str();
        }
        if (groups[i].nLastReply != kFrameAck) {
            text << "the device answered the last try of frame " << i << " with "
                 << groups[i].nLastReply;
            return text.str();
        }
    }
    if (groups.size() != file.frames.size()) {
        text << "the device got " << groups.size() << " frames of the file's "
             << file.frames.size();
        return text.str();
    }
    return {};
}

void CheckSuccess(const SRunOutcome& outcome, const SUpdateFile& file,
                  std::vector<std::string>& broken) {
    if (const std::string strDevice = CheckDeviceGotEveryFrame(outcome.frames, file);
        !strDevice.empty()) {
        broken.push_back("success reported, but " + strDevice);
    }
    const bool bOrniii = outcome.eFamily == ESimFamily::Orniii;
    const uint8_t nExpectedState = bOrniii ? kLinkStateNone : kLinkStateUpdated;
    // The second half holds in the two wrong cases: an ORNIII port left open, or another family's
    // port left closed.
    if (outcome.nLinkState != nExpectedState || outcome.bPortOpen == bOrniii) {
        std::ostringstream text;
        text << "success left link state " << int{outcome.nLinkState} << " and the port "
             << (outcome.bPortOpen ? "open" : "closed");
        broken.push_back(text.str());
    }
}

void CheckFailure(const SRunOutcome& outcome, std::vector<std::string>& broken) {
    // Reached only with at least one box, so this catches two or more.
    if (outcome.messageBoxes.size() != 1) {
        broken.push_back("a failed run showed " + std::to_string(outcome.messageBoxes.size()) +
                         " messages");
    }
    for (const CRecordingHost::SMessageBox& box : outcome.messageBoxes) {
        if (box.kind != EMessageBoxKind::OkOnly) {
            broken.push_back("a device failure was shown with the error icon: " + box.strText);
        }
    }
    if (outcome.bPortOpen) {
        broken.push_back("the port is still open after the failed end");
    }
}

void CheckPollRestarted(const SRunOutcome& outcome, std::vector<std::string>& broken) {
    const std::string strKill = "kill " + std::to_string(POLL_TIMER_ID);
    const std::string strSet = "set " + std::to_string(POLL_TIMER_ID) + " " +
                               std::to_string(PollPeriodAfterRun(outcome.eFamily));
    // Only the first and last entries count; what lies between is ignored. An empty log fails both
    // tests without front() or back() being called on it.
    const bool bKilledFirst = !outcome.timerLog.empty() && outcome.timerLog.front() == strKill;
    const bool bSetLast = !outcome.timerLog.empty() && outcome.timerLog.back() == strSet;
    // An empty pollPeriodMs compares unequal to every period, so a timer that is not running
    // counts as broken.
    if (!bKilledFirst || !bSetLast || outcome.pollPeriodMs != PollPeriodAfterRun(outcome.eFamily)) {
        std::ostringstream text;
        text << "the poll timer was not stopped and restarted with "
             << PollPeriodAfterRun(outcome.eFamily) << " ms:";
        for (const std::string& strEntry : outcome.timerLog) {
            text << " [" << strEntry << "]";
        }
        broken.push_back(text.str());
    }
}

}  // namespace

std::vector<std::string> FindBrokenPromises(const SRunOutcome& outcome, const SUpdateFile& file) {
    std::vector<std::string> broken;
    if (outcome.ReportedSuccess()) {
        CheckSuccess(outcome, file, broken);
    } else {
        CheckFailure(outcome, broken);
    }
    CheckPollRestarted(outcome, broken);
    // Works both ways: an open port needs exactly one lock file, a closed one none.
    if (outcome.nOwnPortLocks != (outcome.bPortOpen ? 1 : 0)) {
        broken.push_back("the port is " + std::string(outcome.bPortOpen ? "open" : "closed") +
                         " but " + std::to_string(outcome.nOwnPortLocks) +
                         " lock files of this process remain");
    }
    if (!outcome.bUpdateEnabled) {
        broken.push_back("the Update button stayed disabled");
    }
    return broken;
}
