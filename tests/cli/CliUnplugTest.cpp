// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CDeviceSimulator.h"
#include "CliProcess.h"
#include "QtText.h"
#include "ui/MessageTexts.h"

namespace {

// Pulls a simulated device out at a chosen step of an update and checks how the program ends. Each
// table row pairs a family and a step with the message expected on stderr. The test turns the row
// into a fault plan, hands that to the simulator before starting it so that it already holds for
// the first byte, and then runs the update against the fixture's list file.
const QString kSamplesDir = QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/samples");
constexpr int kExitMessage = 1;
// Frames acknowledged before the one the device is pulled at.
constexpr int kPulledFrame = 5;

struct SUnplugCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only.
    const char* pName;
    // Goes to the program as --family, while eFamily sets what the simulator plays; the two must
    // agree within a row.
    const char* pFamily;
    ESimFamily eFamily;
    const char* pSample;
    ESimStep eStep;
    // A view that owns no text: what it points to must last as long as the table does.
    std::string_view message;
};

// A device unplugged at one step of an update: the run ends with the engine's message for that
// step alone on stderr and exit status 1. ORNIII's engine names a device gone before its run as
// one that did not come back from its restart.
class CliUnplug : public ::testing::TestWithParam<SUnplugCase> {
protected:
    // A fatal failure here keeps the test body from running, so no case goes on without its
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString ListFile() const { return dir.filePath("devices.list"); }

    QTemporaryDir dir;
};

TEST_P(CliUnplug, EndsTheRunWithTheStepsMessage) {
    const SUnplugCase& c = GetParam();
    SSimOptions options;
    options.eFamily = c.eFamily;
    options.strListFile = ListFile();
    CDeviceSimulator sim(options);
    // Rows for the Frame step pull the device in the middle of the transfer, after some frames
    // were accepted; the rows for other steps pass index 0.
    const int nIndex = c.eStep == ESimStep::Frame ? kPulledFrame : 0;
    sim.SetFaultPlan(SFaultPlan().Add(SFaultPlan::UnplugAt(c.eStep, nIndex)));
    ASSERT_TRUE(sim.Start());

    const SCliResult result =
        RunCli({"update", "--family", c.pFamily, "--file",
                PathArgument(kSamplesDir + u'/' + QString::fromUtf8(c.pSample)), "--wait", "3"},
               ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    // Compares the whole of stderr, so a second message, or the same one told twice, fails the
    // case.
    EXPECT_EQ(result.strErr, QStr(c.message) + u'\n') << DescribeResult(result);
    // Shows that the planned fault did take place, and that the run did not end with the same
    // message for some other reason.
    EXPECT_FALSE(sim.IsPresent());
}

// GoogleTest finds this through the namespace of SUnplugCase and uses it to show a row by name;
// otherwise a failure would print the row as raw bytes.
void PrintTo(const SUnplugCase& c, std::ostream* pOut) {
    *pOut << c.pName;
}

using S = ESimStep;
// clang-format off
const SUnplugCase kUnplugCases[] = {
    {"EscAtVersionQuery", "esc", ESimFamily::Esc, "demo-esc.kyc", S::Version, msg::kUsbConnectionError},
    {"EscAtStart", "esc", ESimFamily::Esc, "demo-esc.kyc", S::Start, msg::kTx39Timeover},
    {"EscAtErase", "esc", ESimFamily::Esc, "demo-esc.kyc", S::Erase, msg::kTx31Timeover},
    {"EscInTheFrames", "esc", ESimFamily::Esc, "demo-esc.kyc", S::Frame, msg::kDataTransferError},
    {"ZokAtVersionQuery", "zoke", ESimFamily::Zoke, "demo-zoke.upd", S::Version, msg::kUsbConnectionError},
    {"ZokAtStart", "zoke", ESimFamily::Zoke, "demo-zoke.upd", S::Start, msg::kTx39Timeover},
    {"ZokAtErase", "zoke", ESimFamily::Zoke, "demo-zoke.upd", S::Erase, msg::kTx31Timeover},
    {"ZokInTheFrames", "zoke", ESimFamily::Zoke, "demo-zoke.upd", S::Frame, msg::kDataTransferError},
    {"OrniiiAtVersionQuery", "orniii", ESimFamily::Orniii, "orniii-sample.upd", S::Version, msg::kRestartIntoRepairModeFail},
    {"OrniiiAtRestart", "orniii", ESimFamily::Orniii, "orniii-sample.upd", S::Restart, msg::kRestartIntoRepairModeFail},
    {"OrniiiAtStart", "orniii", ESimFamily::Orniii, "orniii-sample.upd", S::Start, msg::kTx39Timeover},
    {"OrniiiAtErase", "orniii", ESimFamily::Orniii, "orniii-sample.upd", S::Erase, msg::kEraseFlashTimeout},
    {"OrniiiInTheRecords", "orniii", ESimFamily::Orniii, "orniii-sample.upd", S::Frame, msg::kNoReturnMessage},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryStep, CliUnplug, ::testing::ValuesIn(kUnplugCases),
                         [](const ::testing::TestParamInfo<SUnplugCase>& info) {
                             return std::string(info.param.pName);
                         });

}  // namespace
