// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrniiiRig.h"

#include <gtest/gtest.h>

#include <QFile>

SSimOptions OrniiiOptions() {
    return CControllerRig::Options(ESimFamily::Orniii);
}

void BuildLink(CControllerRig& rig, uint8_t nLinkState, const SSimOptions& options) {
    rig.Plug(options);
    rig.Select(ESimFamily::Orniii);
    ASSERT_TRUE(rig.TickUntil(nLinkState, 6));
    rig.ClearRecords();
}

QString CopyFixture(CControllerRig& rig, const QString& strName) {
    const QString strPath = rig.PathInRig(strName);
    QFile::copy(QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/") + strName, strPath);
    return strPath;
}

QByteArray ReadFixture(const QString& strName) {
    QFile file(QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/") + strName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strName.toStdString();
    return file.readAll();
}

QByteArray ReceivedOn(const CControllerRig& rig, int nGeneration) {
    QByteArray result;
    for (const STraceEvent& event : rig.sim->Trace()) {
        if (event.eDir == ETraceDir::ToDevice && event.nGeneration == nGeneration) {
            result.append(static_cast<char>(event.byValue));
        }
    }
    return result;
}

QByteArray ReceivedInRepairMode(const CControllerRig& rig) {
    QByteArray bytes = ReceivedOn(rig, 2);
    while (bytes.startsWith("\xD6\xD6")) {
        bytes.remove(0, 1);
    }
    return bytes;
}

void ExpectOnlyPings(const QByteArray& abyBytes) {
    EXPECT_EQ(abyBytes, QByteArray(abyBytes.size(), char(0xD6)));
}
