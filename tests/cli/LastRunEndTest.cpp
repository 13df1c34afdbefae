// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"

namespace {

// Checks which end the dialog records for the last press of Update and which message box goes with
// it, over a table of situations. The dialog runs against a recording host, and a simulated device
// is reached through the device source that all serial ports of the process share. The order
// matters: the dialog is initialised, the device is started and linked by ticking the poll timer,
// an earlier run is made if the case asks for one, and then comes the press under test. The
// expected box is looked up from the expected end, so the table does not spell it out.
enum class EBefore {
    Nothing,
    Update,              // a completed run of the same family first
    OrniiiUpdateThenEsc  // a completed ORNIII run, then ESC chosen without its device
};

// The family, whether its device is present, the file the dialog answers (null: cancelled), what
// came before this press of Update, the end it records and whether front ends count it a success.
struct SEndCase {
    // Also becomes the gtest name of the case, so it must be unique in the table and hold letters,
    // digits and underscores only.
    const char* pWhat;
    int32_t nDeviceKind;
    bool bDevice;
    const char* pszFile;
    EBefore before;
    ERunEnd end;
    bool bSuccess;
};

// gtest finds this through the argument's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const SEndCase& c, std::ostream* os) {
    *os << c.pWhat;
}

constexpr const char* kEscSample = "res/samples/demo-esc.kyc";
constexpr const char* kZokSample = "res/samples/demo-zoke.upd";
constexpr const char* kOrniiiSample = "res/samples/orniii-sample.upd";
constexpr const char* kOrniiiBadLength = "tests/fixtures/orniii/twenty-five-bytes.upd";
constexpr const char* kEscEmpty = "res/samples/empty.kyc";

// clang-format off
const SEndCase kEndCases[] = {
    {"EscRunCompleted",          DEVICE_ESC,    true,  kEscSample,       EBefore::Nothing,             ERunEnd::Updated,            true},
    {"ZokRunCompleted",          DEVICE_ZOKE,   true,  kZokSample,       EBefore::Nothing,             ERunEnd::Updated,            true},
    {"OrniiiRunCompleted",       DEVICE_ORNIII, true,  kOrniiiSample,    EBefore::Nothing,             ERunEnd::Updated,            true},
    {"EscFileCancelled",         DEVICE_ESC,    true,  nullptr,          EBefore::Nothing,             ERunEnd::FailToOpenFile,     false},
    {"OrniiiFileCancelled",      DEVICE_ORNIII, true,  nullptr,          EBefore::Nothing,             ERunEnd::NoFileChosen,       false},
    {"EscFailedAfterTakeOver",   DEVICE_ESC,    false, kEscSample,       EBefore::Nothing,             ERunEnd::PurgeFailed,        false},
    {"EscWithoutAdapter",        DEVICE_ESC,    false, kEscSample,       EBefore::Nothing,             ERunEnd::UsbConnectionError, false},
    {"OrniiiFileRejected",       DEVICE_ORNIII, true,  kOrniiiBadLength, EBefore::Nothing,             ERunEnd::InvalidUpgradeFile, false},
    {"OrniiiWithoutPort",        DEVICE_ORNIII, false, kOrniiiSample,    EBefore::Nothing,             ERunEnd::UsbConnectionError, false},
    {"EscFailsAfterAnUpdate",    DEVICE_ESC,    true,  kEscEmpty,        EBefore::Update,              ERunEnd::FileIsEmpty,        false},
    {"OrniiiFailsAfterAnUpdate", DEVICE_ORNIII, true,  kOrniiiSample,    EBefore::Update,              ERunEnd::UsbConnectionError, false},
    {"EscAfterAnOrniiiUpdate",   DEVICE_ORNIII, true,  kEscSample,       EBefore::OrniiiUpdateThenEsc, ERunEnd::UsbConnectionError, false},
    {"NoFamilySelected",         DEVICE_NONE,   false, kEscSample,       EBefore::Nothing,             ERunEnd::NotRun,             false},
};
// clang-format on

// The simulated device of each family and the sample that completes its run.
struct SFamilySample {
    int32_t nDeviceKind;
    ESimFamily eFamily;
    const char* pszSample;
};

const SFamilySample kFamilySamples[] = {
    {DEVICE_ESC, ESimFamily::Esc, kEscSample},
    {DEVICE_ZOKE, ESimFamily::Zoke, kZokSample},
    {DEVICE_ORNIII, ESimFamily::Orniii, kOrniiiSample},
};

// A kind missing from the table gets the first entry, the ESC one, and no error.
const SFamilySample& SampleOf(int32_t nDeviceKind) {
    for (const SFamilySample& sample : kFamilySamples) {
        if (sample.nDeviceKind == nDeviceKind) {
            return sample;
        }
    }
    return kFamilySamples[0];
}

// A null file gives an empty path, which PressUpdate hands to the dialog as the answer of a
// cancelled choice.
QString SourcePath(const char* pszFile) {
    return pszFile == nullptr
               ? QString()
               : QStringLiteral(KELVORAN_FIXTURES_DIR "/../../") + QLatin1String(pszFile);
}

class LastRunEnd : public testing::TestWithParam<SEndCase> {
protected:
    // The device source is static and outlives the test, so it is taken back here. The destructor
    // body runs before the members go, so the source is withdrawn while m_sim still exists.
    ~LastRunEnd() override { CSerialPort::SetDeviceSource(nullptr); }

    // An ASSERT in a helper leaves only the helper, which is why the test asks HasFatalFailure()
    // after this call and after LinkUp.
    void Plug(int32_t nDeviceKind) {
        SSimOptions options;
        options.eFamily = SampleOf(nDeviceKind).eFamily;
        m_sim = std::make_unique<CDeviceSimulator>(options);
        ASSERT_TRUE(m_sim->Start());
        CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
            std::initializer_list<const CDeviceSimulator*>{m_sim.get()}));
    }

    // Picks the family and ticks the poll until the device answers.
    void LinkUp(int32_t nDeviceKind) {
        m_dlg.SelectDeviceKind(nDeviceKind);
        // At most six ticks, so a device that stays silent fails the check below and does not loop
        // forever.
        for (int nTick = 0; nTick < 6 && m_dlg.LinkState() != LINK_DEVICE; ++nTick) {
            m_dlg.OnTimer(POLL_TIMER_ID);
        }
        ASSERT_EQ(m_dlg.LinkState(), LINK_DEVICE);
    }

    // Boxes of earlier presses are cleared so that the test counts those of this press alone. The
    // file answer is put in place before the click, because the run is over by the time the
    // handler returns.
    void PressUpdate(const char* pszFile) {
        m_host.messageBoxes.clear();
        m_host.fileAnswers = {SourcePath(pszFile).toStdString()};
        m_dlg.OnBnClickedUpdate();
    }

    // Must stay above m_dlg, which is built from it: members are initialised in the order of
    // declaration.
    CRecordingHost m_host;
    CKelvoranUpdateToolDlg m_dlg{m_host};
    std::unique_ptr<CDeviceSimulator> m_sim;
};

TEST_P(LastRunEnd, IsTheEndOfTheLastPressAndTheBoxItShowed) {
    const SEndCase& c = GetParam();
    ASSERT_TRUE(m_dlg.OnInitDialog());
    if (c.bDevice) {
        Plug(c.nDeviceKind);
        ASSERT_FALSE(HasFatalFailure());
        LinkUp(c.nDeviceKind);
        ASSERT_FALSE(HasFatalFailure());
    } else if (c.nDeviceKind != DEVICE_NONE) {
        // The family is chosen but no poll is ticked, as there is no device to answer.
        m_dlg.SelectDeviceKind(c.nDeviceKind);
    }
    // Answering without an open port: the run fails at its first step on the port.
    if (c.end == ERunEnd::PurgeFailed) {
        SetUpController(m_dlg, {.nLinkState = LINK_DEVICE});
    }
    if (c.before != EBefore::Nothing) {
        // The earlier run must succeed, so that an end left over from it would show up as Updated
        // after the press under test.
        PressUpdate(SampleOf(c.nDeviceKind).pszSample);
        ASSERT_EQ(m_dlg.LastRunEnd(), ERunEnd::Updated);
    }
    if (c.before == EBefore::OrniiiUpdateThenEsc) {
        m_dlg.SelectDeviceKind(DEVICE_ESC);
    }
    PressUpdate(c.pszFile);
    EXPECT_EQ(m_dlg.LastRunEnd(), c.end);
    EXPECT_EQ(m_dlg.LastRunEnd() == ERunEnd::Updated, c.bSuccess);
    const std::optional<SRunEndMessage> message = RunEndMessage(c.end);
    // An end that has no message must show no box at all, and one that has a message exactly one
    // box.
    ASSERT_EQ(m_host.messageBoxes.size(), message ? 1u : 0u);
    if (message) {
        EXPECT_EQ(m_host.messageBoxes[0].strText, message->text);
        EXPECT_EQ(m_host.messageBoxes[0].kind, message->kind);
    }
}

// A full name reads Runs/LastRunEnd.IsTheEndOfTheLastPressAndTheBoxItShowed/EscRunCompleted.
INSTANTIATE_TEST_SUITE_P(Runs, LastRunEnd, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<SEndCase>& info) {
                             return std::string(info.param.pWhat);
                         });

}  // namespace
