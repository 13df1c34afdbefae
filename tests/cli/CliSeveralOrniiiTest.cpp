// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CDeviceSimulator.h"
#include "CliProcess.h"
#include "JsonLines.h"
#include "serial/UsbLocationRules.h"

namespace {

// Runs one update command for two simulated ORNIII devices, naming them by a repeated --port or by
// --all, then checks the outcome from both sides. Both simulators get the same list file, and the
// program is run against that list. The frames each simulator kept are compared byte for byte with
// the update file, and the log's lines are matched to the devices by USB location.
const QString kFile = QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/two-hundred-records.upd");

QByteArray FileBytes(const QString& strPath) {
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Joins the frames in the order the simulator kept them, with nothing between them, so a frame
// missing, repeated or out of place shows in a single comparison with the file.
QByteArray RecordsTaken(const CDeviceSimulator& sim) {
    QByteArray bytes;
    for (const SFrameRecord& frame : sim.Frames()) {
        bytes.append(reinterpret_cast<const char*>(frame.abyBytes.data()),
                     static_cast<qsizetype>(frame.abyBytes.size()));
    }
    return bytes;
}

class CliSeveralOrniii : public testing::TestWithParam<bool> {};

// Each device restarts onto a new port and is followed there by its own run: it takes the whole
// file, and the log names it at its USB location.
TEST_P(CliSeveralOrniii, EachDeviceTakesTheWholeFileAcrossItsRestart) {
    const bool bAll = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    options.strListFile = dir.filePath("devices.list");
    CDeviceSimulator first(options);
    CDeviceSimulator second(options);
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    // Taken before the run and compared with the log after it, so the check also needs a location
    // to stay the same while the port changes.
    const QString strLocations[] = {FormatUsbLocation(first.Entry()->location),
                                    FormatUsbLocation(second.Entry()->location)};
    const QString strLog = dir.filePath("runs.jsonl");
    QStringList args{"update", "--family", "orniii", "--file", kFile, "--log", strLog};
    args += bAll ? QStringList{"--all"}
                 : QStringList{"--port", first.PortName(), "--port", second.PortName()};

    const SCliResult result = RunCli(args, options.strListFile);
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, 0) << DescribeResult(result);
    EXPECT_EQ(RecordsTaken(first), FileBytes(kFile));
    EXPECT_EQ(RecordsTaken(second), FileBytes(kFile));
    // A lower bound: a device that restarts more than once passes too.
    EXPECT_GE(first.Generation(), 2);
    EXPECT_GE(second.Generation(), 2);

    QFile log(strLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList logged;
    for (const QJsonObject& entry : JsonLines(QString::fromUtf8(log.readAll()))) {
        EXPECT_EQ(entry.value("result").toString(), "success");
        EXPECT_EQ(entry.value("version_after").toString(), "01.02.0A.06");
        logged.append(entry.value("location").toString());
    }
    // The order of the log's lines is left open. With both lists sorted, only the locations and
    // their number count: two lines for one device and none for the other still fail.
    logged.sort();
    QStringList expected{strLocations[0], strLocations[1]};
    expected.sort();
    EXPECT_EQ(logged, expected);
    // A log entry without a location reads as an empty string, so two empty locations here would
    // match such entries and prove nothing.
    EXPECT_FALSE(strLocations[0].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(PortsOrAll, CliSeveralOrniii, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "All" : "RepeatedPort";
                         });

}  // namespace
