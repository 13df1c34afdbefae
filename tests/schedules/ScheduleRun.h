// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CControllerRig.h"
#include "RandomUpdateFiles.h"
#include "SRunOutcome.h"

// Runs of many schedules on the shared rig, one simulated device per family (wire model off),
// discovery listing only the selected family's device. The ESC family's tick counter runs fast:
// only the pause at the end of an ESC run reads it among the engines that use it; other tests
// hold that pause to its real length, here it would take most of the time of hundreds of runs.

// Starts the family's device when it is not running yet, clicks its button and brings the link
// up.
::testing::AssertionResult SelectFamily(CControllerRig& rig, ESimFamily eFamily);
// Clicks Update with the file and the device showing the faults of the plan.
SRunOutcome RunSchedule(CControllerRig& rig, const SUpdateFile& file, const SFaultPlan& plan);
// Takes the faults away, waits until the device has sent every answer it still owed, brings an
// unplugged device back and ticks the poll until the device answers again.
::testing::AssertionResult Recover(CControllerRig& rig);
