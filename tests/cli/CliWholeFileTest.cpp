// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "CDeviceSimulator.h"
#include "CliProcess.h"
#include "KycFrames.h"
#include "SimProtocolBytes.h"

namespace {

// Runs a complete update for each family and checks the full stream of bytes the device received,
// not only the exit status. UpdateFile gives both the file for the program and the bytes expected
// on the line. The test then splits the stream at the first start byte into what came before it,
// the two handshake bytes, the frames and the rest. The frames are checked twice, as the simulator
// recorded them and by their place in the raw stream.
const QString kSamplesDir = QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/samples");
constexpr int kEscFrameCount = 24;
constexpr int kEscFrameBytes = 16;

using CBytes = std::vector<uint8_t>;

CBytes ToBytes(const QByteArray& bytes) {
    return CBytes(bytes.begin(), bytes.end());
}

CBytes FileBytes(const QString& strPath) {
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
    return ToBytes(file.readAll());
}

// Applied only ahead of the handshake and after the last frame. Between those two points the same
// values can be plain frame data, so nothing is filtered out there.
bool IsPollByte(uint8_t byValue) {
    return byValue == kSimPingByte || byValue == kSimVersionRequestByte;
}

struct SWholeFileCase {
    const char* pFamily;
    ESimFamily eFamily;
};

// A device of each family in this process, listed for the program, so that the case sees every
// byte it received.
class CliWholeFile : public ::testing::TestWithParam<SWholeFileCase> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The update file, and the bytes its frames put on the line: for ESC each line's colon and
    // its decoded bytes, for Zo-Ke and ORNIII the file itself.
    QString UpdateFile(ESimFamily eFamily, CBytes& expected) const {
        // This branch appends to expected while the other one replaces it, so the caller must pass
        // it in empty.
        if (eFamily == ESimFamily::Esc) {
            std::vector<CBytes> frames;
            QFile file(dir.filePath("firmware.kyc"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(KycOfFrames(kEscFrameCount, kEscFrameBytes, frames));
            for (const CBytes& frame : frames) {
                expected.insert(expected.end(), frame.begin(), frame.end());
            }
            // The name is copied out first; then QFile's destructor closes the file and flushes
            // what it still buffers, so the program finds it complete.
            return file.fileName();
        }
        const QString strPath =
            kSamplesDir + (eFamily == ESimFamily::Zoke ? QStringLiteral("/demo-zoke.upd")
                                                       : QStringLiteral("/orniii-sample.upd"));
        expected = FileBytes(strPath);
        return strPath;
    }

    QString ListFile() const { return dir.filePath("devices.list"); }

    QTemporaryDir dir;
};

// After the start and erase commands come the file's frames, each once and in order, then
// nothing but the polls; ORNIII is told to restart first and is followed onto its new port.
TEST_P(CliWholeFile, DeviceReceivesEveryFrameOnceBetweenTheHandshakeAndThePolls) {
    const SWholeFileCase& c = GetParam();
    CBytes expected;
    const QString strFile = UpdateFile(c.eFamily, expected);
    SSimOptions options;
    options.eFamily = c.eFamily;
    options.strListFile = ListFile();
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    const QString strPortBefore = PortShown(QString::fromStdString(sim.SlavePath()));

    const SCliResult result =
        RunCli({"update", "--family", c.pFamily, "--file", PathArgument(strFile)}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, 0) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");

    CBytes framed;
    for (const SFrameRecord& frame : sim.Frames()) {
        // A frame that got through only on a repeat fails here, even where the joined bytes would
        // match.
        EXPECT_EQ(frame.nTry, 0);
        framed.insert(framed.end(), frame.abyBytes.begin(), frame.abyBytes.end());
    }
    EXPECT_EQ(framed, expected);

    // A single copy for all the checks below, as their iterators have to point into the same
    // container.
    const CBytes received = sim.Received();
    // Searches from the front because the start byte's value may turn up again inside the frames;
    // the first one marks the handshake.
    const auto start = std::find(received.begin(), received.end(), kSimStartByte);
    ASSERT_NE(start, received.end());
    const CBytes handshake(start, std::min(start + 2, received.end()));
    EXPECT_EQ(handshake, CBytes({kSimStartByte, kSimEraseByte}));
    const auto frames = start + static_cast<ptrdiff_t>(handshake.size());
    // Limited to what did arrive. With 400 bytes expected and 300 left, the span stops at the end
    // of the stream, and the comparison fails without reading beyond it.
    const auto after = frames + std::min(static_cast<ptrdiff_t>(expected.size()),
                                         std::distance(frames, received.end()));
    EXPECT_EQ(CBytes(frames, after), expected);
    // Holds for an empty range as well, so a run that sends nothing after its last frame passes.
    EXPECT_TRUE(std::all_of(after, received.end(), IsPollByte));
    // The restart byte is let through for ORNIII alone; for ESC and Zo-Ke it fails the case.
    EXPECT_TRUE(std::all_of(received.begin(), start, [&](uint8_t byValue) {
        return IsPollByte(byValue) ||
               (c.eFamily == ESimFamily::Orniii && byValue == kSimRestartByte);
    }));
    if (c.eFamily == ESimFamily::Orniii) {
        // The search stops at the start byte and returns that position when nothing was found, so
        // this requires a restart command ahead of the handshake.
        EXPECT_NE(std::find(received.begin(), start, kSimRestartByte), start);
        EXPECT_GE(sim.Generation(), 2);
        EXPECT_NE(PortShown(QString::fromStdString(sim.SlavePath())), strPortBefore);
    }
}

void PrintTo(const SWholeFileCase& c, std::ostream* pOut) {
    *pOut << c.pFamily;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, CliWholeFile,
                         ::testing::Values(SWholeFileCase{"esc", ESimFamily::Esc},
                                           SWholeFileCase{"zoke", ESimFamily::Zoke},
                                           SWholeFileCase{"orniii", ESimFamily::Orniii}),
                         [](const ::testing::TestParamInfo<SWholeFileCase>& info) {
                             // The family also names the case, so each family can stand in the
                             // table only once.
                             return std::string(info.param.pFamily);
                         });

}  // namespace
