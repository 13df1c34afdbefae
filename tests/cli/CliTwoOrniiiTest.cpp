// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <future>

#include "CDeviceSimulator.h"
#include "CliProcess.h"
#include "JsonLines.h"
#include "serial/UsbLocationRules.h"

namespace {

// Puts two simulated ORNIII devices in one list and checks that each update reaches the device it
// was meant for: with two runs at once, beside a device already in repair mode, and with one
// command for both. Each test starts its simulators on the fixture's list file, runs the program,
// then compares the frames each device kept with the update file. Ports and locations are read
// from the simulators once they are started, as they go into the arguments or the expected log.
constexpr qsizetype kRecordBytes = 24;
const QString kFirstFile = QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/two-records.upd");
const QString kSecondFile = QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/two-hundred-records.upd");

QByteArray FileBytes(const QString& strPath) {
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The records the device took, one after another.
QByteArray RecordsTaken(const CDeviceSimulator& sim) {
    QByteArray bytes;
    for (const SFrameRecord& frame : sim.Frames()) {
        // Does not end the function, so a record of another length is reported and the joined
        // bytes still reach the caller's comparison. A fatal ASSERT would not compile in a
        // function that returns a value.
        EXPECT_EQ(frame.abyBytes.size(), size_t{kRecordBytes});
        bytes.append(reinterpret_cast<const char*>(frame.abyBytes.data()),
                     static_cast<qsizetype>(frame.abyBytes.size()));
    }
    return bytes;
}

// Reads the path at the moment of the call. A restart gives the simulator another path, so an
// argument made before the run names the port the device is about to leave.
QString PortArgumentOf(const CDeviceSimulator& sim) {
    return PortArgument(QString::fromStdString(sim.SlavePath()));
}

SCliResult UpdateOn(const CDeviceSimulator& sim, const QString& strFile, const QString& strList) {
    return RunCli({"update", "--family", "orniii", "--file", PathArgument(strFile), "--port",
                   PortArgumentOf(sim)},
                  strList);
}

// Two ORNIII devices in one device list, each update given its own port.
class CliTwoOrniii : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Every simulator made from these options shares the fixture's list; the argument changes
    // nothing but the mode the device starts in.
    SSimOptions Options(bool bInRepairMode) const {
        SSimOptions options;
        options.eFamily = ESimFamily::Orniii;
        options.strListFile = m_strList;
        options.bStartInRepairMode = bInRepairMode;
        return options;
    }

    // Must stay declared ahead of m_strList: members are initialized in the order of their
    // declaration, and m_strList calls m_dir.filePath() to get its value.
    QTemporaryDir m_dir;
    QString m_strList = m_dir.filePath("devices.txt");
};

TEST_F(CliTwoOrniii, TwoRunsAtOnceEachFollowItsOwnDeviceAcrossTheRestart) {
    CDeviceSimulator first(Options(false));
    CDeviceSimulator second(Options(false));
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());

    // Each run has a thread of its own, since RunCli returns only with the run's result. Without
    // std::launch::async the call could be put off until get(), and the two runs would then follow
    // one another instead of overlapping.
    auto firstRun =
        std::async(std::launch::async, [&] { return UpdateOn(first, kFirstFile, m_strList); });
    auto secondRun =
        std::async(std::launch::async, [&] { return UpdateOn(second, kSecondFile, m_strList); });
    // Both results are collected before anything is read from the simulators, so the checks below
    // look at devices whose runs are over.
    const SCliResult firstResult = firstRun.get();
    const SCliResult secondResult = secondRun.get();

    EXPECT_EQ(firstResult.nExitCode, 0) << DescribeResult(firstResult);
    EXPECT_EQ(secondResult.nExitCode, 0) << DescribeResult(secondResult);
    // The two runs carry different files, so records that landed on the wrong device break at
    // least one of these comparisons.
    EXPECT_EQ(RecordsTaken(first), FileBytes(kFirstFile));
    EXPECT_EQ(RecordsTaken(second), FileBytes(kSecondFile));
    EXPECT_GE(first.Generation(), 2);
    EXPECT_GE(second.Generation(), 2);
}

// The other device, already in repair mode, stands first in the list: while the device updated
// is away after its restart, it is the only ORNIII port there.
TEST_F(CliTwoOrniii, ARunNeverTouchesTheOtherDeviceInRepairMode) {
    CDeviceSimulator other(Options(true));
    CDeviceSimulator updated(Options(false));
    ASSERT_TRUE(other.Start());
    ASSERT_TRUE(updated.Start());

    const SCliResult result = UpdateOn(updated, kFirstFile, m_strList);

    EXPECT_EQ(result.nExitCode, 0) << DescribeResult(result);
    EXPECT_EQ(RecordsTaken(updated), FileBytes(kFirstFile));
    // Looks at the raw bytes and not at the frames, so even a single poll sent to the other device
    // fails the test.
    EXPECT_TRUE(other.Received().empty()) << other.Received().size() << " bytes";
    EXPECT_TRUE(other.InRepairMode());
}

// One command for both devices, by --port each or by --all: each restarts onto a new port and is
// followed there by its own run.
class CliSeveralOrniii : public CliTwoOrniii, public testing::WithParamInterface<bool> {};

// It takes the whole file, and the log names it at its USB location.
TEST_P(CliSeveralOrniii, EachDeviceTakesTheWholeFileAcrossItsRestart) {
    const bool bAll = GetParam();
    CDeviceSimulator first(Options(false));
    CDeviceSimulator second(Options(false));
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    const QString strLocations[] = {
        QString::fromStdString(FormatUsbLocation(first.Entry()->location)),
        QString::fromStdString(FormatUsbLocation(second.Entry()->location))};
    const QString strLog = m_dir.filePath("runs.jsonl");
    QStringList args{"update", "--family",          "orniii", "--file", PathArgument(kSecondFile),
                     "--log",  PathArgument(strLog)};
    // The ports named are those from before the restart. With --all no port is given, and the
    // program has to find both devices by itself.
    args += bAll ? QStringList{"--all"}
                 : QStringList{"--port", PortArgumentOf(first), "--port", PortArgumentOf(second)};

    const SCliResult result = RunCli(args, m_strList);
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, 0) << DescribeResult(result);
    EXPECT_EQ(RecordsTaken(first), FileBytes(kSecondFile));
    EXPECT_EQ(RecordsTaken(second), FileBytes(kSecondFile));
    EXPECT_GE(first.Generation(), 2);
    EXPECT_GE(second.Generation(), 2);

    QFile log(strLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList logged;
    for (const QJsonObject& entry : JsonLines(QString::fromUtf8(log.readAll()))) {
        // These checks run once per log line, so an empty log passes them; the comparison of
        // locations after the loop is what catches it.
        EXPECT_EQ(entry.value("result").toString(), "success");
        EXPECT_EQ(entry.value("version_after").toString(), "01.02.0A.06");
        logged.append(entry.value("location").toString());
    }
    // Sorting both sides lets the runs end in either order: a log that names the second device
    // first still matches.
    logged.sort();
    QStringList expected{strLocations[0], strLocations[1]};
    expected.sort();
    EXPECT_EQ(logged, expected);
    EXPECT_FALSE(strLocations[0].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(PortsOrAll, CliSeveralOrniii, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Gives the cases readable names, ending in /RepeatedPort for false
                             // and /All for true, in place of /0 and /1.
                             return info.param ? "All" : "RepeatedPort";
                         });

}  // namespace
