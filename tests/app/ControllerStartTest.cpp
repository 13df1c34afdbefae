// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CRecordingHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"

TEST(ControllerStart, InitStartsThePollTimerAt500ms) {
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    EXPECT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), 500u);
}
