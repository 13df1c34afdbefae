// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsbRig.h"

#include <time.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <atomic>

#include "SimProtocolBytes.h"

namespace {

// Finds plugged devices from the host's side and holds the helpers the USB tests share. The serial
// number ties the two sides together: NextUsbSerial hands it out, MakeUsbSimulator or PlugDecoy
// puts it on a gadget, and the waits look for it in the names of udev's links until it appears or
// goes. The other helpers read udev properties and CPU time, check frame records and map a family
// to its sample file and CLI name.
constexpr const char* kSerialLinks = "/dev/serial/by-id";
constexpr int kLookPeriodMs = 10;
constexpr int kSerialsPerProcess = 1000;
constexpr int kUdevadmMs = 10000;

QString FindHostNode(int nSerial) {
    // The underscore and "-if00" fence the number in: the tag for 12, "_KSIM12-if00", isn't found
    // in a name with "_KSIM123-if00".
    const QString strTag = QStringLiteral("_KSIM%1-if00").arg(nSerial);
    // The links lead to device nodes, which aren't regular files, so QDir::System is needed to
    // list them.
    const QFileInfoList links = QDir(kSerialLinks).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo& link : links) {
        if (link.fileName().contains(strTag)) {
            // Resolves the link to the node itself, such as /dev/ttyACM0. A link whose target is
            // gone gives an empty path, which the callers take as no device.
            return link.canonicalFilePath();
        }
    }
    return {};
}

}  // namespace

int NextUsbSerial() {
    static std::atomic<int> nNext{0};
    // Process 4321 hands out 4321000, 4321001 and so on. Processes running side by side stay apart
    // as long as each takes no more than 1000 numbers.
    return static_cast<int>(getpid()) * kSerialsPerProcess + nNext++;
}

QString WaitForHostNode(int nSerial, int nDeadlineMs) {
    const QDeadlineTimer deadline(nDeadlineMs);
    for (;;) {
        const QString strNode = FindHostNode(nSerial);
        // The look comes before the deadline check, so even a deadline of 0 gets one look.
        if (!strNode.isEmpty() || deadline.hasExpired()) {
            return strNode;
        }
        QThread::msleep(kLookPeriodMs);
    }
}

bool WaitForHostNodeGone(int nSerial, int nDeadlineMs) {
    const QDeadlineTimer deadline(nDeadlineMs);
    while (!FindHostNode(nSerial).isEmpty()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kLookPeriodMs);
    }
    return true;
}

std::unique_ptr<CDeviceSimulator> MakeUsbSimulator(ESimFamily eFamily, int nSerial) {
    SSimOptions options;
    options.eFamily = eFamily;
    options.bUsb = true;
    options.bWireTime = true;
    options.nSerial = nSerial;
    return std::make_unique<CDeviceSimulator>(options);
}

std::unique_ptr<CUsbGadgetLine> PlugDecoy(uint16_t nVendorId, uint16_t nProductId, int nSerial) {
    auto decoy = std::make_unique<CUsbGadgetLine>(SUsbIdentity{
        nVendorId, nProductId, "acm", "Other Serial Device", "KSIM" + std::to_string(nSerial)});
    // A gadget that can't connect is destroyed here, and the caller gets null.
    return decoy->Connect() ? std::move(decoy) : nullptr;
}

std::map<QString, QString> UdevProperties(const QString& strNode) {
    QProcess udevadm;
    udevadm.start("udevadm", {"info", "-q", "property", "-n", strNode});
    udevadm.waitForFinished(kUdevadmMs);
    std::map<QString, QString> properties;
    for (const QString& strLine : QString::fromUtf8(udevadm.readAllStandardOutput()).split('\n')) {
        // Only the first '=' splits the line, so a value may contain more of them. Lines without
        // one, or with nothing before it, are skipped.
        const qsizetype nEquals = strLine.indexOf('=');
        if (nEquals > 0) {
            properties[strLine.left(nEquals)] = strLine.mid(nEquals + 1);
        }
    }
    return properties;
}

double ProcessCpuMs() {
    timespec used{};
    // Counts the CPU time of all threads of the process; time spent asleep adds nothing.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    constexpr double kMsPerSecond = 1000.0;
    constexpr double kNsPerMs = 1e6;
    return static_cast<double>(used.tv_sec) * kMsPerSecond +
           static_cast<double>(used.tv_nsec) / kNsPerMs;
}

bool EachFrameAcknowledgedAtFirstTry(const std::vector<SFrameRecord>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        // The index must equal the position, so a skipped or repeated frame fails. An empty list
        // passes, which is why callers check the count as well.
        if (frames[i].nIndex != static_cast<int>(i) || frames[i].nTry != 0 ||
            frames[i].nReply != kSimFrameAck) {
            return false;
        }
    }
    return true;
}

QString SampleFileOf(ESimFamily eFamily) {
    const QString strSamples = QStringLiteral(KELVORAN_SOURCE_DIR "/res/samples/");
    switch (eFamily) {
        case ESimFamily::Esc:
            return strSamples + "demo-esc.kyc";
        case ESimFamily::Zoke:
            return strSamples + "demo-zoke.upd";
        case ESimFamily::Orniii:
            return strSamples + "orniii-sample.upd";
    }
    return {};
}

QString FamilyArgument(ESimFamily eFamily) {
    switch (eFamily) {
        case ESimFamily::Esc:
            return "esc";
        case ESimFamily::Zoke:
            return "zoke";
        case ESimFamily::Orniii:
            return "orniii";
    }
    return {};
}
