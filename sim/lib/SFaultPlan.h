// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// What the device is reacting to when a fault strikes.
enum class ESimStep {
    Ping,     // 0xD6
    Version,  // 0xD7, the version request
    Start,    // 0x39
    Erase,    // 0x31
    Restart,  // 0xDC (ORNIII)
    Frame     // one frame or record of an update
};

enum class EFaultKind {
    Silence,     // no answer at all (the adapter's echo still comes)
    OtherByte,   // byValue instead of the right answer (a NAK for frames)
    ShortReply,  // only the first nBytes of the answer
    NoEcho,      // the adapter echoes none of the step's bytes
    ShortEcho,   // the adapter echoes only the first nBytes of the step's bytes
    Unplug,      // hang up and vanish from the device list instead of answering
    Delay        // the right answer, nDelayMs late
};

// One fault, bound to occurrences of one step.
struct SStepFault {
    // Strikes every time, from nIndex on.
    static constexpr int kAlways = -1;

    ESimStep eStep = ESimStep::Ping;
    EFaultKind eKind = EFaultKind::Silence;
    // Commands: the receipt of the step it starts at, counted from 0 since the plan was set.
    // Frames: the frame's position in the update (frames acknowledged before it); kAlways: every
    // frame.
    int nIndex = 0;
    // Commands: how many receipts in a row it strikes. Frames: how many tries of that frame,
    // counted from the first. kAlways: without end.
    int nTimes = kAlways;
    uint8_t byValue = 0x00;
    int nBytes = 0;
    int nDelayMs = 0;

    bool Matches(ESimStep eAt, int nAtIndex, int nAtTry) const;
};

// The faults a device shows; settable before Start() and while it runs.
struct SFaultPlan {
    // The device answers nothing at all; the adapter still echoes (ESC, Zo-Ke).
    bool bSilent = false;
    // The adapter echoes nothing (ESC, Zo-Ke).
    bool bNoEcho = false;
    // ORNIII: after the restart command it hangs up and does not come back.
    bool bNeverReturns = false;
    std::vector<SStepFault> aFaults;

    SFaultPlan& Add(const SStepFault& fault);

    // Shorthands for the usual faults.
    static SStepFault SilenceAt(ESimStep eStep, int nIndex = 0, int nTimes = SStepFault::kAlways);
    static SStepFault OtherByteAt(ESimStep eStep, uint8_t byValue, int nIndex = 0,
                                  int nTimes = SStepFault::kAlways);
    static SStepFault ShortReplyAt(ESimStep eStep, int nBytes, int nIndex = 0,
                                   int nTimes = SStepFault::kAlways);
    static SStepFault NoEchoAt(ESimStep eStep, int nIndex = 0, int nTimes = SStepFault::kAlways);
    static SStepFault ShortEchoAt(ESimStep eStep, int nBytes, int nIndex = 0,
                                  int nTimes = SStepFault::kAlways);
    static SStepFault UnplugAt(ESimStep eStep, int nIndex = 0);
    static SStepFault DelayAt(ESimStep eStep, int nDelayMs, int nIndex = 0,
                              int nTimes = SStepFault::kAlways);
    // The first nTries tries of frame nFrame are answered with byNak.
    static SStepFault NakFrame(int nFrame, int nTries, uint8_t byNak = 0x00);
};
