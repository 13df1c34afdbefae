// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CRecordingHost.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "cli/UpdateOutcome.h"

namespace {

// Each row puts a dialog into the state a run could leave and asks IsSuccessfulUpdate for the
// verdict. Three things must agree: the link state in which that device kind ends, a set
// refresh-version flag and no message shown. The first two are set in the dialog, while the
// message is passed in beside it.
struct SOutcomeCase {
    const char* pWhat;
    int32_t nDeviceKind;
    uint8_t nLinkState;
    int32_t bRefreshVersion;
    bool bMessageShown;
    bool bSuccess;
};

// State 3 counts as success for ESC and Zo-Ke, 0 for ORNIII. An ORNIII link state of 0 also occurs
// without a completed run, and only the flag tells those two rows apart.
const SOutcomeCase kOutcomeCases[] = {
    {"ESC run completed", DEVICE_ESC, 3, 1, false, true},
    {"Zo-Ke run completed", DEVICE_ZOKE, 3, 1, false, true},
    {"ORNIII run completed", DEVICE_ORNIII, 0, 1, false, true},
    {"ESC engine that did nothing", DEVICE_ESC, 2, 0, false, false},
    {"ORNIII engine that did nothing", DEVICE_ORNIII, 2, 0, false, false},
    {"ESC failed after the port was taken over", DEVICE_ESC, 2, 0, true, false},
    {"ESC precondition failed", DEVICE_ESC, 0, 0, true, false},
    {"ORNIII failed, link state kept", DEVICE_ORNIII, 2, 0, true, false},
    {"ORNIII link state 0 without a completed run", DEVICE_ORNIII, 0, 0, false, false},
    {"ESC state 3 but a message came", DEVICE_ESC, 3, 1, true, false},
    {"ORNIII end state but a message came", DEVICE_ORNIII, 0, 1, true, false},
    {"ESC ends in the ORNIII success state", DEVICE_ESC, 0, 1, false, false},
    {"ORNIII ends in the ESC success state", DEVICE_ORNIII, 3, 1, false, false},
    {"no family selected", DEVICE_NONE, 3, 1, false, false},
};

TEST(UpdateOutcome, SuccessIsTheEndStateOnlyACompletedRunLeaves) {
    for (const SOutcomeCase& c : kOutcomeCases) {
        SCOPED_TRACE(c.pWhat);
        // A new host and dialog for each row, so that no state carries over.
        CRecordingHost host;
        CKelvoranUpdateToolDlg dlg(host);
        SetUpController(dlg, {.nLinkState = c.nLinkState,
                              .nDeviceKind = c.nDeviceKind,
                              .bRefreshVersion = c.bRefreshVersion});
        EXPECT_EQ(IsSuccessfulUpdate(dlg, c.bMessageShown), c.bSuccess);
    }
}

}  // namespace
