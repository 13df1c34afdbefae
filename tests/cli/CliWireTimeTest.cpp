// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "CDeviceSimulator.h"
#include "CliProcess.h"
#include "UpdateFiles.h"
#include "WireFigures.h"

namespace {

// An eighth of the bench's firmware, in the same 16-byte Intel HEX records: about 3.3 s on the
// wire.
constexpr size_t kFirmwareBytesHere = kFirmwareBytes / 8;

// A whole ESC update against a device with the wire model on, from its first handshake byte to
// its last answer, set against the least time those bytes need on the line. A figure for the
// record, with no goal: the pseudo-terminal of the rig, and under Wine its serial layer, sit
// between the program and the device (make bench holds the window to its goal).
TEST(CliWireTime, WholeEscUpdateAgainstTheWire) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("firmware.kyc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MakeEscKyc(kFirmwareBytesHere));
    file.close();
    SSimOptions options;
    options.eFamily = ESimFamily::Esc;
    options.bWireTime = true;
    options.strListFile = dir.filePath("devices.list");
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());

    const SCliResult result =
        RunCli({"update", "--family", "esc", "--file", PathArgument(file.fileName())},
               options.strListFile);
    ASSERT_EQ(result.nExitCode, 0) << DescribeResult(result);
    const SWireFigures figures = MeasureWire(sim.Trace(), true);
    ASSERT_GT(figures.dWireMs, 0);
    std::printf(
        "[ figure ] ESC, %zu bytes of firmware: %.0f ms against %.0f ms on the wire, ratio %.3f; "
        "host "
        "turnaround %.0f us/exchange; the program ran %lld ms\n",
        kFirmwareBytesHere, figures.dSpanMs, figures.dWireMs, figures.dSpanMs / figures.dWireMs,
        1000 * figures.dHostTurnaroundMs / double(figures.nExchanges),
        static_cast<long long>(result.nElapsedMs));
}

}  // namespace
