// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "CLanguageSettingScope.h"
#include "CliProcess.h"
#include "ListedEscDevice.h"
#include "QtText.h"
#include "ReachableTempDir.h"
#include "ShippedTexts.h"
#include "serial/AttachRules.h"
#include "serial/CSerialPort.h"
#include "ui/ProfileReader.h"

namespace {

// Runs the command line program as a process of its own and checks its exit code, its standard
// output and its error output. A test usually starts one or more simulated devices, which appear
// in a device list file in the test's temporary folder, and then hands the same file to RunCli so
// that the program finds them. Updates are confirmed by a second run that asks the device for its
// version. Later tests look at refused and occupied ports, at pipes, and at the progress bar on a
// terminal made by script(1).
const QString kSamplesDir = QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/samples");
// The macro must expand to a string literal, since the rest of the path is joined to it at compile
// time.
const QString kFixturesDir = QStringLiteral(KELVORAN_FIXTURES_DIR "/cli");

constexpr int kExitSuccess = 0;
// Covers every run that ends with an engine message on the error output, a missing device
// included; faults in the arguments give kExitUsage instead.
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

// Samples and fixtures as the program is given them.
QString Sample(const char* pName) {
    return PathArgument(kSamplesDir + u'/' + QString::fromUtf8(pName));
}

QString Fixture(const char* pName) {
    return PathArgument(kFixturesDir + u'/' + QString::fromUtf8(pName));
}

// Skipping empty parts drops the piece after the last line break, so back() is the last line
// printed. Blank lines vanish too, and empty output gives an empty list, on which front() and
// back() must not be called.
QStringList Lines(const QString& strText) {
    return strText.split(u'\n', Qt::SkipEmptyParts);
}

// This process's name as the system gives it to others.
QString ProgramName() {
    // The kernel ends the name with a line break, which trimmed() removes, and cuts it to 15
    // characters, so it can be shorter than the name of the test's file.
    QFile comm(QStringLiteral("/proc/self/comm"));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
}

// Shared by the tests here: one temporary folder per test, whose device list file links the
// simulators to the program.
class CliBlackBox : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The fixture only names this file and does not create it; tests without a device pass the
    // path as it is.
    QString ListFile() const { return dir.filePath("devices.list"); }

    // Returns only after waiting for the device to be listed, so the program started next can find
    // it. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value. The caller owns the simulator and keeps the pointer for as long as its runs need the
    // device.
    std::unique_ptr<CDevsimProcess> StartDevice(const QStringList& args) {
        auto device = std::make_unique<CDevsimProcess>(args, ListFile());
        EXPECT_TRUE(device->WaitUntilListed()) << device->Output().toStdString();
        return device;
    }

    // Reachable by nobody too, whom one case runs the program as.
    QTemporaryDir dir{ReachableTempDirTemplate()};
};

// The English status texts the window shows after a run.
const QString kEscSuccessful = QStringLiteral(
    "Update completed. Remove the device from the USB adapter and enjoy the latest features and "
    "feel.");
const QString kZokSuccessful =
    QStringLiteral("Update completed. Remove the device from the USB adapter.");
// Also the first line of a run that does find its device, as it is shown before the port is
// attached.
const QString kNoAdapter = QStringLiteral(
    "Connect your USB adapter to PC, and select update device.Red signal changes to Green.");
const QString kReady = QStringLiteral("The software update is ready. Press the Update button..");

// Holds nothing but pointers, to literals and to the status texts above, which live as long as the
// program. A pointer to a local object would dangle by the time the test runs.
struct SSuccessCase {
    const char* pFamily;
    const char* pSample;
    // The status line the run leaves: the success text, or for ORNIII the text of link state 0.
    const QString* pLastStatus;
};

// Takes WithParamInterface and not TestWithParam, because CliBlackBox already brings the
// ::testing::Test base and a second one would make it ambiguous.
class CliUpdateSucceeds : public CliBlackBox, public ::testing::WithParamInterface<SSuccessCase> {};

TEST_P(CliUpdateSucceeds, ExitsZeroWithTheProgressToOneHundredAndNoMessage) {
    const SSuccessCase& c = GetParam();
    const auto device = StartDevice({"--family", c.pFamily});
    const SCliResult result =
        RunCli({"update", "--family", c.pFamily, "--file", Sample(c.pSample)}, ListFile());
    // A run that did not finish has no exit code or output worth comparing.
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");

    const QStringList lines = Lines(result.strOut);
    EXPECT_TRUE(lines.contains(kReady)) << DescribeResult(result);
    // The version the simulator reports before the update; the second run at the end expects
    // 01.02.0A.06.
    EXPECT_TRUE(lines.contains("01.02.0A.05")) << DescribeResult(result);
    // Anchored at both ends, so only whole lines such as "Transferring.. 45%" count as progress.
    const QStringList progress = lines.filter(QRegularExpression("^Transferring\\.\\. \\d+%$"));
    ASSERT_FALSE(progress.isEmpty()) << DescribeResult(result);
    int nLastPercent = 0;
    for (const QString& strLine : progress) {
        // The part after the first blank is "45%"; without its last character it converts to 45.
        const int nPercent = strLine.section(u' ', 1).chopped(1).toInt();
        // Each percentage has to be higher than the one before. As the count starts from 0, a line
        // with 0% or a repeated line fails.
        EXPECT_GT(nPercent, nLastPercent) << strLine.toStdString();
        nLastPercent = nPercent;
    }
    EXPECT_EQ(progress.back(), "Transferring.. 100%");
    EXPECT_EQ(lines.back(), *c.pLastStatus) << DescribeResult(result);

    // The device took the whole update: it now reports the version it got.
    const SCliResult after = RunCli({"version", "--family", c.pFamily, "--quiet"}, ListFile());
    EXPECT_EQ(after.strOut, "01.02.0A.06\n") << DescribeResult(after);
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it a case would be printed as raw bytes, mostly addresses.
void PrintTo(const SSuccessCase& c, std::ostream* pOut) {
    *pOut << c.pFamily;
}

std::string SuccessName(const ::testing::TestParamInfo<SSuccessCase>& info) {
    return info.param.pFamily;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, CliUpdateSucceeds,
                         ::testing::Values(SSuccessCase{"esc", "demo-esc.kyc", &kEscSuccessful},
                                           SSuccessCase{"zoke", "demo-zoke.upd", &kZokSuccessful},
                                           SSuccessCase{"orniii", "orniii-sample.upd",
                                                        &kNoAdapter}),
                         SuccessName);

// An ORNIII device that restarts into repair mode on its own port, never leaving the list.
TEST_F(CliBlackBox, OrniiiThatRestartsInPlaceIsUpdated) {
    const auto device = StartDevice({"--family", "orniii", "--restart-in-place"});
    const SCliResult result =
        RunCli({"update", "--family", "orniii", "--file", Sample("orniii-sample.upd")}, ListFile());
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_TRUE(Lines(result.strOut).contains("Transferring.. 100%")) << DescribeResult(result);
    // A new process asks the device itself, so the version does not rest on what the update run
    // printed.
    const SCliResult after = RunCli({"version", "--family", "orniii", "--quiet"}, ListFile());
    EXPECT_EQ(after.strOut, "01.02.0A.06\n") << DescribeResult(after);
}

struct SFailureCase {
    const char* pName;
    const char* pFamily;
    // The simulator's options besides its family.
    std::vector<const char*> deviceOptions;
    // Built by Sample or Fixture while the table below is initialised, so kSamplesDir and
    // kFixturesDir must stay defined above that table.
    QString strFile;
    const char* pMessage;
};

class CliUpdateFails : public CliBlackBox, public ::testing::WithParamInterface<SFailureCase> {};

TEST_P(CliUpdateFails, PrintsTheEnginesMessageAloneOnStderrAndExitsOne) {
    const SFailureCase& c = GetParam();
    QStringList deviceArgs{"--family", c.pFamily};
    // An option and its value are separate entries, such as "--start-answer" and "60", and go to
    // the simulator as two words.
    for (const char* pOption : c.deviceOptions) {
        deviceArgs << pOption;
    }
    const auto device = StartDevice(deviceArgs);
    const SCliResult result =
        RunCli({"update", "--family", c.pFamily, "--file", c.strFile, "--wait", "3"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    // The message and one line break must be the whole error output, so an added hint would fail
    // the case. The text is decoded as UTF-8 because some engine messages are in Chinese.
    EXPECT_EQ(result.strErr, QString::fromUtf8(c.pMessage) + u'\n') << DescribeResult(result);
}

void PrintTo(const SFailureCase& c, std::ostream* pOut) {
    *pOut << c.pName;
}

// The family could not serve as the name, since several cases share one and test names must be
// unique.
std::string FailureName(const ::testing::TestParamInfo<SFailureCase>& info) {
    return info.param.pName;
}

// clang-format off
const SFailureCase kFailureCases[] = {
    {"EscFileInSmallLetters", "esc", {}, Sample("broken-small-letters.kyc"),
     "Update Error: Update file format error!"},
    {"EscSilentDevice", "esc", {"--silent"}, Sample("demo-esc.kyc"), "DEVICE Connection Error!"},
    {"EscWrongStartAnswer", "esc", {"--start-answer", "60"}, Sample("demo-esc.kyc"),
     "Update Error: RX=0x39, TX Timeover!"},
    {"ZokEmptyFile", "zoke", {}, Fixture("zoke-empty.upd"), "The file is empty!"},
    {"ZokFrameNeverAcknowledged", "zoke", {"--nak-frame", "2"}, Sample("demo-zoke.upd"),
     "Update Error: repeat Data transfer over four time!"},
    {"ZokUnpluggedDuringTransfer", "zoke", {"--unplug-at-frame", "5"}, Sample("demo-zoke.upd"),
     "Update Error: Data transfer error!"},
    {"OrniiiNotWholeRecords", "orniii", {}, Fixture("orniii-25-bytes.upd"),
     "Invalid upgrade file!"},
    {"OrniiiRecordRefused", "orniii", {"--nak-frame", "3"}, Sample("orniii-sample.upd"),
     "Data frame error！~"},
    {"OrniiiEraseNotFinished", "orniii", {"--erase-answer", "00"}, Sample("orniii-sample.upd"),
     "接收擦除Flash完成返回信息超时!"},
    {"OrniiiNeverBackAfterRestart", "orniii", {"--never-return"}, Sample("orniii-sample.upd"),
     "Restart and into repair mode fail!"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryFamily, CliUpdateFails, ::testing::ValuesIn(kFailureCases),
                         FailureName);

TEST_F(CliBlackBox, WithoutADeviceUpdatePollsForTheWholeWaitThenGivesTheEnginesMessage) {
    const SCliResult result = RunCli(
        {"update", "--family", "esc", "--file", Sample("demo-esc.kyc"), "--wait", "1"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage);
    EXPECT_EQ(result.strErr, "USB Connection Error!\n");
    // The poll goes on for a second, yet the status line must appear just once and not again on
    // each tick.
    EXPECT_EQ(Lines(result.strOut), QStringList({kNoAdapter}));
    // Only a lower bound is checked: the elapsed time may include starting the process, which
    // varies from machine to machine.
    EXPECT_GE(result.nElapsedMs, 1000);
}

// The program as built, set to Japanese, finds its texts beside itself.
TEST_F(CliBlackBox, ShowsTheJapaneseTextsOfTheFileBesideIt) {
    CLanguageSettingScope scope;
    scope.SetLanguage("Japanese");
    // The expected text is read from the shipped file itself, so a changed translation needs no
    // change here. "df" is the fallback for a missing key.
    const QString strNoAdapter =
        QStr(GetPrivateProfileString("Lab", "USBESCNOCONN", "df", ShippedTextFilePath()));
    // Without this check a missing key would make the test compare the output with the fallback.
    ASSERT_NE(strNoAdapter, "df");
    const SCliResult result =
        RunCli({"version", "--family", "esc", "--wait", "0"}, dir.filePath("no-devices"));
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    // value(0) gives an empty string when nothing was printed, where an index would be out of
    // range.
    EXPECT_EQ(Lines(result.strOut).value(0).toStdString(), strNoAdapter.toStdString());
}

TEST_F(CliBlackBox, VersionWithoutADeviceSaysSoAndExitsOne) {
    const SCliResult result =
        RunCli({"version", "--family", "orniii", "--wait", "0.5"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage);
    EXPECT_EQ(result.strErr, "USB Connection Error!\n");
}

// The parameter is the family's name itself, used both as the argument and, through FamilyName, as
// the name of the test.
class CliVersion : public CliBlackBox, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliVersion, QuietPrintsTheVersionAlone) {
    const auto device = StartDevice({"--family", GetParam()});
    const SCliResult result = RunCli({"version", "--family", GetParam(), "--quiet"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    // The version and its line break are all there is, with no status lines, so a script can take
    // the output as it stands.
    EXPECT_EQ(result.strOut, "01.02.0A.05\n");
    EXPECT_EQ(result.strErr, "");
}

// The poll's first tick attaches the port, the second pings the device: a wait of no time
// still gives both.
TEST_P(CliVersion, WaitOfNoTimeStillTriesTheDeviceOnce) {
    const auto device = StartDevice({"--family", GetParam()});
    const SCliResult result =
        RunCli({"version", "--family", GetParam(), "--quiet", "--wait", "0"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strOut, "01.02.0A.05\n");
}

std::string FamilyName(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, CliVersion, ::testing::Values("esc", "zoke", "orniii"),
                         FamilyName);

TEST_F(CliBlackBox, VersionPrintsTheStatusLinesAndTheVersionOnce) {
    const auto device = StartDevice({"--family", "zoke"});
    const SCliResult result = RunCli({"version", "--family", "zoke"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    const QStringList lines = Lines(result.strOut);
    // Compares whole lines. The version must not come once as a status line and again as the
    // result.
    EXPECT_EQ(lines.count("01.02.0A.05"), 1) << DescribeResult(result);
    EXPECT_EQ(lines.front(), kNoAdapter);
    EXPECT_TRUE(lines.contains(kReady));
}

// The CLI's own device list names no file, so only --port can lead it to the device.
TEST_F(CliBlackBox, PortGivenStandsInForDiscovery) {
    const auto device = StartDevice({"--family", "esc"});
    const QString strNoList = dir.filePath("no-devices.list");
    const QString strDevicePath = device->DevicePath();

    const SCliResult version =
        RunCli({"version", "--family", "esc", "--quiet", "--port", strDevicePath}, strNoList);
    EXPECT_EQ(version.nExitCode, kExitSuccess) << DescribeResult(version);
    EXPECT_EQ(version.strOut, "01.02.0A.05\n");

    // The same port by its other name: the run above gave the device path, this one gives
    // PortName().
    const SCliResult update = RunCli({"update", "--family", "esc", "--file", Sample("demo-esc.kyc"),
                                      "--port", device->PortName()},
                                     strNoList);
    EXPECT_EQ(update.nExitCode, kExitSuccess) << DescribeResult(update);
    EXPECT_EQ(Lines(update.strOut).back(), kEscSuccessful);

    // A port that does not exist is no usage error: the run ends like one without an adapter, with
    // the engine's message and exit code 1.
    const SCliResult elsewhere = RunCli(
        {"version", "--family", "esc", "--wait", "1", "--port", "/dev/null-port"}, strNoList);
    EXPECT_EQ(elsewhere.nExitCode, kExitMessage);
    EXPECT_EQ(elsewhere.strErr, "USB Connection Error!\n");
}

TEST_F(CliBlackBox, PortGivenByAPathHoldingAParenthesisOpens) {
    const auto device = StartDevice({"--family", "esc"});
    // Friendly names end with the port in parentheses, as the list tests check. A path with a pair
    // of its own shows that the port given here is not cut at the wrong one.
    const QString strLink = dir.filePath("esc adapter (left)");
    ASSERT_TRUE(QFile::link(device->DevicePath(), strLink));
    const SCliResult result = RunCli({"version", "--family", "esc", "--quiet", "--port", strLink},
                                     dir.filePath("no-devices.list"));
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strOut, "01.02.0A.05\n");
}

TEST_F(CliBlackBox, ListPrintsOneLinePerDeviceWithItsFamiliesPortAndName) {
    const auto esc = StartDevice({"--family", "esc"});
    const auto orniii = StartDevice({"--family", "orniii"});
    const SCliResult result = RunCli({"list"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess);
    EXPECT_EQ(result.strErr, "");
    QStringList lines = Lines(result.strOut);
    // Must hold before lines[0] and lines[1] are read below.
    ASSERT_EQ(lines.size(), 2) << DescribeResult(result);
    // Makes the check independent of the order in which the devices are listed: "esc,zoke" sorts
    // before "orniii".
    lines.sort();
    // Fields are split at tabs because the friendly name may hold blanks.
    const QStringList escFields = lines[0].split(u'\t');
    const QStringList orniiiFields = lines[1].split(u'\t');
    ASSERT_EQ(escFields.size(), 3);
    ASSERT_EQ(orniiiFields.size(), 3);
    // One adapter is listed for two families, so a simulator started as esc is shown under both
    // names.
    EXPECT_EQ(escFields[0], "esc,zoke");
    EXPECT_EQ(escFields[1], PortShown(esc->DevicePath()));
    EXPECT_TRUE(escFields[2].endsWith(u'(' + PortShown(esc->DevicePath()) + u')'))
        << escFields[2].toStdString();
    EXPECT_EQ(orniiiFields[0], "orniii");
    EXPECT_EQ(orniiiFields[1], PortShown(orniii->DevicePath()));
    EXPECT_TRUE(orniiiFields[2].endsWith(u'(' + PortShown(orniii->DevicePath()) + u')'));
}

TEST_F(CliBlackBox, ListJsonWritesOneObjectPerDevice) {
    const auto esc = StartDevice({"--family", "esc"});
    const auto orniii = StartDevice({"--family", "orniii"});
    const SCliResult result = RunCli({"list", "--json"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    const QStringList lines = Lines(result.strOut);
    ASSERT_EQ(lines.size(), 2) << DescribeResult(result);
    // Pairs a simulator with the families its object must name; arrays compare in order, so "esc"
    // has to come before "zoke".
    struct SExpected {
        const CDevsimProcess* pDevice;
        QJsonArray families;
    };
    for (const SExpected& expected : {SExpected{esc.get(), QJsonArray{"esc", "zoke"}},
                                      SExpected{orniii.get(), QJsonArray{"orniii"}}}) {
        const QString strPath = PortShown(expected.pDevice->DevicePath());
        SCOPED_TRACE(strPath.toStdString());
        // Looks the line up by its port, as the order of the devices is not fixed. Each line is
        // parsed as a document of its own; one that is not valid JSON gives an empty object,
        // matches no port and so leads to the assertion below.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& strLine) {
            return QJsonDocument::fromJson(strLine.toUtf8()).object().value("port") == strPath;
        });
        ASSERT_NE(line, lines.end()) << DescribeResult(result);
        const QJsonObject device = QJsonDocument::fromJson(line->toUtf8()).object();
        EXPECT_EQ(device.value("event").toString(), "device");
        EXPECT_EQ(device.value("families").toArray(), expected.families);
        EXPECT_TRUE(device.value("friendly_name").toString().endsWith(u'(' + strPath + u')'))
            << line->toStdString();
        EXPECT_TRUE(device.value("location").toString().startsWith("0-")) << line->toStdString();
    }
}

TEST_F(CliBlackBox, ListWithoutDevicesPrintsNothing) {
    const SCliResult result = RunCli({"list"}, ListFile());
    // Finding no device is a normal answer for list, while version and update end with exit code 1
    // in that case.
    EXPECT_EQ(result.nExitCode, kExitSuccess);
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(result.strErr, "");
}

// The argument tests have a type of the same name; the unnamed namespaces keep the two apart.
struct SUsageCase {
    std::vector<const char*> args;
    const char* pLine;
};

// A sample of the faults that the argument tests cover in full. What counts here is where the line
// ends up: alone on the error output, with nothing on standard output and exit code 2.
TEST_F(CliBlackBox, UsageErrorsNameTheArgumentInOneLineAndExitTwo) {
    const SUsageCase cases[] = {
        {{}, "kelvoran-update-cli: missing command: list, version, update or check (see --help)"},
        {{"upgrade"}, "kelvoran-update-cli: unknown command 'upgrade' (see --help)"},
        {{"update", "--file", "a.kyc"},
         "kelvoran-update-cli: missing --family: esc, zoke or orniii (see --help)"},
        {{"update", "--family", "escc", "--file", "a.kyc"},
         "kelvoran-update-cli: unknown --family 'escc': use esc, zoke or orniii (see --help)"},
        {{"update", "--family", "esc"}, "kelvoran-update-cli: missing --file (see --help)"},
        {{"version", "--family", "esc", "--wait", "ten"},
         "kelvoran-update-cli: --wait 'ten' is not a number of seconds from 0 to 86400 (see "
         "--help)"},
        {{"version", "--family", "esc", "--force"},
         "kelvoran-update-cli: unknown option '--force' (see --help)"},
        {{"list", "--family", "esc"},
         "kelvoran-update-cli: --family does not apply to list (see --help)"},
    };
    for (const SUsageCase& c : cases) {
        // Starts empty for each case, so the first one runs the program with no arguments at all.
        QStringList args;
        for (const char* pArg : c.args) {
            args << pArg;
        }
        SCOPED_TRACE(args.join(u' ').toStdString());
        const SCliResult result = RunCli(args, ListFile());
        EXPECT_EQ(result.nExitCode, kExitUsage);
        EXPECT_EQ(result.strErr, QString::fromUtf8(c.pLine) + u'\n');
        EXPECT_EQ(result.strOut, "");
    }
}

TEST_F(CliBlackBox, HelpExplainsEveryOptionWithExamples) {
    // The line lacks --family and --file, yet help wins over what is missing, and the text goes to
    // standard output with exit code 0.
    const SCliResult result = RunCli({"update", "--help"}, ListFile());
    EXPECT_EQ(result.nExitCode, kExitSuccess);
    EXPECT_EQ(result.strErr, "");
    // Only the presence of these words is checked, so the layout of the help text can change
    // freely.
    for (const char* pWord :
         {"list", "version", "update", "--family", "--file", "--wait", "--port", "--quiet",
          "--help", "Examples:", "kelvoran-update-cli update --family esc --file"}) {
        EXPECT_TRUE(result.strOut.contains(QString::fromUtf8(pWord))) << pWord;
    }
}

// A terminal the user may not open: the engine's message, then how to get the right.
TEST_F(CliBlackBox, RefusedPortEndsWithAHintNamingItsDeviceAndTheUdevRule) {
    // Only root may switch to another user with setpriv, so the test is skipped for everyone else.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the program as another user";
    }
    // The temporary folder is open to its owner alone. The other user needs the right to read and
    // enter it, or the run would fail at the device list or the update file instead of at the
    // port.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    const auto device = StartDevice({"--family", "esc"});
    const QString strDevicePath = device->DevicePath();
    // These words go in front of the program's command line. Clearing the groups matters as much
    // as changing the user: a group kept from root could still grant access to the terminal.
    const QStringList asNobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // The file is checked before the port, so the other user must be able to read it wherever
    // the tree lies (a clone under /root is not).
    const QString strFile = dir.filePath(QStringLiteral("demo-esc.kyc"));
    ASSERT_TRUE(QFile::copy(Sample("demo-esc.kyc"), strFile));
    ASSERT_TRUE(QFile::setPermissions(strFile, QFile::ReadOwner | QFile::ReadOther));

    const SCliResult result = RunCli(
        {"update", "--family", "esc", "--file", strFile, "--wait", "1"}, ListFile(), asNobody);
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage);
    const QStringList errors = Lines(result.strErr);
    // Exactly the message and the hint; this must hold before both are indexed below.
    ASSERT_EQ(errors.size(), 2) << DescribeResult(result);
    EXPECT_EQ(errors[0], "USB Connection Error!");
    // A pseudo-terminal's group (root's or tty, write only) is no group to join.
    EXPECT_TRUE(errors[1].startsWith("Hint: no permission to open " + strDevicePath +
                                     ", and no group to join gives it; install the udev rule "))
        << DescribeResult(result);
    EXPECT_TRUE(errors[1].contains("'getfacl " + strDevicePath + "'")) << DescribeResult(result);
}

// Another program (here this test, as a second copy of the updater would) holds the port: the
// engine's message, then a hint that names the port as in use and the program that has it.
TEST_F(CliBlackBox, PortHeldByAnotherProgramEndsWithAHintNamingItsHolder) {
    // This device runs inside the test process, not as a separate simulator, so the test can look
    // at what it received.
    const auto device = StartListedEscDevice(ListFile());
    ASSERT_TRUE(device);
    CSerialPort holder;
    // From here on the test process holds the port, so the hint has to give this process's own
    // name and number.
    ASSERT_TRUE(holder.Open(device->PortName().toStdString(), false, kLineBaudRate));
    const QString strDevicePath = QString::fromStdString(device->SlavePath());
    const QString strHint =
        QStringLiteral("Hint: %1 is in use by %2 (process %3); close it, then try again.")
            .arg(strDevicePath, ProgramName())
            .arg(getpid());
    // The port is found through the list by both commands, then named by --port with no waiting
    // time. All three runs must give the same two lines.
    const QStringList runs[] = {
        {"version", "--family", "esc", "--wait", "1"},
        {"update", "--family", "esc", "--file", Sample("demo-esc.kyc"), "--wait", "1"},
        {"version", "--family", "esc", "--wait", "0", "--port", strDevicePath},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const SCliResult result = RunCli(args, ListFile());
        ASSERT_TRUE(result.bFinished);
        EXPECT_EQ(result.nExitCode, kExitMessage);
        EXPECT_EQ(Lines(result.strErr), QStringList({"USB Connection Error!", strHint}))
            << DescribeResult(result);
    }
    // None of the refused runs may have written a byte to a port that another program is using.
    EXPECT_TRUE(device->Received().empty());

    // A device that opens but is no terminal is no port held.
    const SCliResult notATerminal =
        RunCli({"version", "--family", "esc", "--wait", "0", "--port", "/dev/null"}, ListFile());
    EXPECT_EQ(notATerminal.strErr, "USB Connection Error!\n") << DescribeResult(notATerminal);
    // Once the holder lets go, the next run must succeed without a hint, which shows that the port
    // itself was fine.
    holder.Close();
    const SCliResult released = RunCli({"version", "--family", "esc", "--quiet"}, ListFile());
    EXPECT_EQ(released.nExitCode, kExitSuccess) << DescribeResult(released);
    EXPECT_EQ(released.strErr, "");
}

// A script that stops reading (`| head -n 1`) must not cut the update short. The pipe signal
// is set back to its default first: a test runner may pass it on ignored.
TEST_F(CliBlackBox, UpdateGoesOnToItsEndWhenTheReaderOfItsOutputLeaves) {
    const auto device = StartDevice({"--family", "esc"});
    // With bash -c the first word after the script becomes $0 and the others "$@", so together
    // they are the program's command line. head leaves after one line, and later writes meet a
    // closed pipe, whose signal would end a process by default. PIPESTATUS[0] passes on the
    // program's exit code; without it the code would be that of head.
    const SCliResult result =
        RunCli({"update", "--family", "esc", "--file", Sample("demo-esc.kyc")}, ListFile(),
               {"env", "--default-signal=PIPE", "bash", "-c",
                "\"$0\" \"$@\" | head -n 1 >/dev/null; exit \"${PIPESTATUS[0]}\""});
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    // The lost reader must not be reported as an error either.
    EXPECT_EQ(result.strErr, "");
}

// Each line reaches a pipe when it happens, not when the program ends.
TEST_F(CliBlackBox, LinesReachAPipeWhileTheProgramStillRuns) {
    // Driven directly, as a result from RunCli is there only once the run is over, and this test
    // needs to look at the output before that.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This variable leads the program to the test's device list.
    environment.insert("KELVORAN_DEVICE_LIST", ListFile());
    process.setProcessEnvironment(environment);
    // No device is started, so the program keeps polling for three seconds, which leaves time to
    // see it still running after its first line.
    const QStringList command = CliCommand({"version", "--family", "esc", "--wait", "3"});
    process.start(command.front(), command.mid(1));
    ASSERT_TRUE(process.waitForStarted());
    QByteArray firstOutput;
    // Ends with the first piece of output, or when nothing has come for five seconds.
    while (firstOutput.isEmpty() && process.waitForReadyRead(5000)) {
        firstOutput = process.readAllStandardOutput();
    }
    EXPECT_EQ(QString::fromUtf8(firstOutput), kNoAdapter + u'\n')
        << "exit " << process.exitCode() << ", stderr: " << process.readAllStandardError().data();
    // Shows that the line was not merely flushed at exit.
    EXPECT_EQ(process.state(), QProcess::Running);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), kExitMessage);
}

// script(1), which runs a command on a terminal of its own; empty when it is missing.
QString TerminalProgram() {
    // Tests that need a terminal skip themselves when this is empty.
    return QStandardPaths::findExecutable("script");
}

// The program on a terminal of script(1)'s own, after the shell commands of strSetUp; the words
// of its command line are quoted for the shell that script(1) runs.
SCliResult RunOnTerminal(const QStringList& args, const QString& strListFile,
                         const QString& strSetUp = {}) {
    // Two shells read this. The outer bash has "terminal" as $0 and the program's words as "$@";
    // printf '%q ' quotes each of them so that blanks survive the shell that script(1) starts. The
    // option e hands back the program's exit code, q leaves out the banner, and the recording goes
    // to /dev/null. arg() fills only %1 and %2, so the %q stays as it is.
    const QString strScript =
        QStringLiteral("exec \"%1\" -qec \"%2exec $(printf '%q ' \"$@\")\" /dev/null")
            .arg(TerminalProgram(), strSetUp);
    return RunCli(args, strListFile, {"bash", "-c", strScript, "terminal"});
}

// On a terminal the progress is one bar redrawn in place, ended by a line break.
TEST_F(CliBlackBox, TerminalGetsOneBarRedrawnInPlace) {
    if (TerminalProgram().isEmpty()) {
        GTEST_SKIP() << "needs script(1) for a terminal";
    }
    const auto device = StartDevice({"--family", "zoke"});
    const SCliResult result = RunOnTerminal(
        {"update", "--family", "zoke", "--file", Sample("demo-zoke.upd")}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    // A terminal turns each line break into \r\n, hence the ending searched for. The plain
    // progress line meant for pipes must not appear here.
    EXPECT_FALSE(result.strOut.contains("Transferring.. 100%\r\n")) << DescribeResult(result);
    // The leading \r returns to the start of the line for the redraw. The full bar is followed by
    // a single line break and then at once by the closing status.
    EXPECT_TRUE(result.strOut.contains(
        "\rTransferring.. [##############################] 100%\r\n" + kZokSuccessful))
        << DescribeResult(result);
    // A single full bar at the end would satisfy the check above; progress needs more than one
    // drawing.
    EXPECT_GT(result.strOut.count("\rTransferring.. ["), 1);
}

}  // namespace

namespace {

// On a terminal the bar also tells the rate and the time left while the transfer runs.
TEST_F(CliBlackBox, TerminalBarTellsTheRateAndTheTimeLeft) {
    if (TerminalProgram().isEmpty()) {
        GTEST_SKIP() << "needs script(1) for a terminal";
    }
    const auto device = StartDevice({"--family", "esc"});
    const SCliResult result =
        RunOnTerminal({"update", "--family", "esc", "--file", Sample("demo-esc.kyc")}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    // Matches a redraw such as "[###---]  45%  1200 B/s, 0:07 left". One match is enough, and the
    // figures are left open because they depend on the speed of the run.
    EXPECT_TRUE(result.strOut.contains(
        QRegularExpression("\\rTransferring\\.\\. \\[[#-]+\\] +\\d+%  \\d+ B/s, \\d+:\\d\\d left")))
        << DescribeResult(result);
}

// script(1) with its terminal set to this many columns before the program starts.
SCliResult RunOnTerminalOfWidth(int nColumns, const QStringList& args, const QString& strListFile) {
    // The command runs on the terminal of script(1) itself, before the program. With && the
    // program does not start if the width could not be set.
    return RunOnTerminal(args, strListFile, QStringLiteral("stty cols %1 && ").arg(nColumns));
}

// The bar asks the terminal its width: on five columns each redraw is the percentage alone,
// clear of the last column.
TEST_F(CliBlackBox, NarrowTerminalGetsTheBarFittedToItsWidth) {
    if (TerminalProgram().isEmpty()) {
        GTEST_SKIP() << "needs script(1) for a terminal";
    }
    const auto device = StartDevice({"--family", "zoke"});
    const SCliResult result = RunOnTerminalOfWidth(
        5, {"update", "--family", "zoke", "--file", Sample("demo-zoke.upd")}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    // A redraw runs from its carriage return to the next one, a line break or an erasure.
    QStringList redraws;
    // Captures what follows a carriage return up to the next one, a line break or an escape
    // character. The \r of a \r\n pair gives no match, since at least one character must follow.
    QRegularExpressionMatchIterator matches =
        QRegularExpression("\\r([^\\r\\n\\x1b]+)").globalMatch(result.strOut);
    while (matches.hasNext()) {
        redraws << matches.next().captured(1);
    }
    // With no redraws at all the loop below would pass unnoticed and back() would have nothing to
    // return.
    ASSERT_GT(redraws.size(), 1) << DescribeResult(result);
    const QRegularExpression percentOnly("^ *\\d+%$");
    for (const QString& strRedraw : redraws) {
        // Four characters leave the fifth column free. The number is padded on the left, so 7
        // shows as "  7%" and 100 as "100%", and each redraw covers the one before completely.
        EXPECT_TRUE(strRedraw.size() == 4 && percentOnly.match(strRedraw).hasMatch())
            << strRedraw.toStdString();
    }
    EXPECT_EQ(redraws.back(), "100%");
}

}  // namespace
