// SPDX-License-Identifier: GPL-3.0-or-later
// The checker of the schedules must catch each broken promise, and pass a run that kept them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>

#include "RunPromises.h"
#include "common/ControlIds.h"

namespace {

// Feeds hand-made run outcomes to FindBrokenPromises and checks whether it reports anything. Two
// builders give a kept success and a kept failure; the other cases copy one of them and change
// what their name tells. Only an empty or non-empty result is compared, not which promise was
// reported, so a case should break nothing beyond what it means to show.
const std::vector<uint8_t> kFirst = {0x3A, 0x10};
const std::vector<uint8_t> kSecond = {0x3A, 0x20, 0x21};

SUpdateFile TwoFrameFile() {
    // The checker compares only the frames; the text is the same two records in their file form.
    // The frames must differ from each other, or their tries would be grouped as one.
    return {":10\n:2021\n", {kFirst, kSecond}};
}

SFrameRecord Send(const std::vector<uint8_t>& bytes, int nIndex, int nTry, int nReply) {
    return {bytes, nIndex, nTry, nReply};
}

// An ESC run that ended well: the second frame needed a second try.
SRunOutcome GoodSuccess() {
    SRunOutcome outcome;
    outcome.eFamily = ESimFamily::Esc;
    outcome.frames = {Send(kFirst, 0, 0, 0x01), Send(kSecond, 1, 0, 0x00),
                      Send(kSecond, 1, 1, 0x01)};
    outcome.nLinkState = 3;
    outcome.bPortOpen = true;
    outcome.nOwnPortLocks = 1;
    // Literal texts, matched exactly against ones built from POLL_TIMER_ID and kPollPeriodMs; a
    // change to either constant must be made here too.
    outcome.timerLog = {std::string("kill 1"), std::string("set 1 500")};
    outcome.pollPeriodMs = kPollPeriodMs;
    outcome.bUpdateEnabled = true;
    return outcome;
}

SRunOutcome GoodFailure() {
    SRunOutcome outcome = GoodSuccess();
    outcome.messageBoxes = {
        {std::string("Update Error: Data transfer error!"), EMessageBoxKind::OkOnly}};
    // Drops the acknowledged second try, so the run ends on a refusal. The failure rules read
    // neither the frames nor the link state; the timer log and button state carry over because
    // both endings share those rules.
    outcome.frames.pop_back();
    outcome.nLinkState = 2;
    outcome.bPortOpen = false;
    outcome.nOwnPortLocks = 0;
    return outcome;
}

struct SPromiseCase {
    const char* pszName;
    // A function, so that each outcome is built when its test runs and no case can alter
    // another's.
    std::function<SRunOutcome()> makeOutcome;
    bool bBroken;
};

void PrintTo(const SPromiseCase& c, std::ostream* os) {
    *os << c.pszName;
}

const SPromiseCase kCases[] = {
    {"SuccessKeptEverything", GoodSuccess, false},
    {"FailureKeptEverything", GoodFailure, false},
    {"OrniiiSuccessClosesThePort",
     [] {
         // These fields must change together: an ORNIII success expects state 0, a closed port
         // without a lock and the 200 ms period.
         SRunOutcome outcome = GoodSuccess();
         outcome.eFamily = ESimFamily::Orniii;
         outcome.nLinkState = 0;
         outcome.bPortOpen = false;
         outcome.nOwnPortLocks = 0;
         outcome.timerLog.back() = std::string("set 1 200");
         outcome.pollPeriodMs = kPollPeriodAfterOrniiiRunMs;
         return outcome;
     },
     false},
    // A late acknowledgement made the device take a frame twice; it still got each in order.
    {"FrameTakenTwiceAfterALateAcknowledgement",
     [] {
         SRunOutcome outcome = GoodSuccess();
         // The sends become kFirst, kFirst, kSecond, kSecond, which still fold into two groups;
         // the index in the record is not looked at.
         outcome.frames.insert(outcome.frames.begin() + 1, Send(kFirst, 1, 0, 0x01));
         return outcome;
     },
     false},
    {"SuccessThoughTheLastTryWasRefused",
     [] {
         SRunOutcome outcome = GoodSuccess();
         outcome.frames.back().nReply = 0x00;
         return outcome;
     },
     true},
    {"SuccessThoughTheLastTryWentUnanswered",
     [] {
         SRunOutcome outcome = GoodSuccess();
         // The reply is held as an int, so -1 stays distinct from every byte value.
         outcome.frames.back().nReply = -1;
         return outcome;
     },
     true},
    {"SuccessThoughAFrameNeverArrived",
     [] {
         SRunOutcome outcome = GoodSuccess();
         outcome.frames.erase(outcome.frames.begin());
         return outcome;
     },
     true},
    {"SuccessWithTheFramesSwapped",
     [] {
         SRunOutcome outcome = GoodSuccess();
         // Both frames arrive and are acknowledged, so only the comparison of bytes by position
         // can catch this.
         outcome.frames = {Send(kSecond, 0, 0, 0x01), Send(kFirst, 1, 0, 0x01)};
         return outcome;
     },
     true},
    {"SuccessThoughTheLinkStateIsNotUpdated",
     [] {
         SRunOutcome outcome = GoodSuccess();
         outcome.nLinkState = 2;
         return outcome;
     },
     true},
    {"FailureLeavesThePortOpen",
     [] {
         SRunOutcome outcome = GoodFailure();
         // The lock count stays 0, so this outcome also breaks the rule that an open port holds
         // one lock.
         outcome.bPortOpen = true;
         return outcome;
     },
     true},
    {"ClosedPortLeavesItsLockFile",
     [] {
         SRunOutcome outcome = GoodFailure();
         outcome.nOwnPortLocks = 1;
         return outcome;
     },
     true},
    {"FailureShowsTwoMessages",
     [] {
         SRunOutcome outcome = GoodFailure();
         outcome.messageBoxes.push_back(outcome.messageBoxes.front());
         return outcome;
     },
     true},
    {"DeviceFailureWithTheErrorIcon",
     [] {
         SRunOutcome outcome = GoodFailure();
         // Still a single box, so the count passes and only the check of its kind reports.
         outcome.messageBoxes.front().kind = EMessageBoxKind::ErrorIcon;
         return outcome;
     },
     true},
    {"PollNotRestarted",
     [] {
         SRunOutcome outcome = GoodFailure();
         // Leaves "kill 1" as both the first and the last entry: stopped, but never set again.
         outcome.timerLog.pop_back();
         outcome.pollPeriodMs.reset();
         return outcome;
     },
     true},
    {"PollRestartedWithTheOtherFamilysPeriod",
     [] {
         SRunOutcome outcome = GoodFailure();
         // Log and period agree with each other, yet the family is still ESC, which expects 500
         // ms.
         outcome.timerLog.back() = std::string("set 1 200");
         outcome.pollPeriodMs = kPollPeriodAfterOrniiiRunMs;
         return outcome;
     },
     true},
    {"UpdateButtonLeftDisabled",
     [] {
         SRunOutcome outcome = GoodSuccess();
         outcome.bUpdateEnabled = false;
         return outcome;
     },
     true},
};

class RunPromises : public ::testing::TestWithParam<SPromiseCase> {};

TEST_P(RunPromises, AreFoundBrokenExactlyWhenTheyAre) {
    const SPromiseCase& c = GetParam();
    const std::vector<std::string> broken = FindBrokenPromises(c.makeOutcome(), TwoFrameFile());
    // The first broken promise is printed when a case fails, which explains a report on an outcome
    // that should pass.
    EXPECT_EQ(!broken.empty(), c.bBroken) << (broken.empty() ? "" : broken.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, RunPromises, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SPromiseCase>& info) {
                             // GoogleTest builds the test name from this, so each pszName must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.pszName);
                         });

}  // namespace
