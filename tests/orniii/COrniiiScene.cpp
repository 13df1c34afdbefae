// SPDX-License-Identifier: GPL-3.0-or-later
#include "COrniiiScene.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "CSimDeviceSource.h"
#include "app/ControlIds.h"

COrniiiScene::COrniiiScene(const SSimOptions& options) : sim(options), dlg(host) {
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));
}

COrniiiScene::~COrniiiScene() {
    CSerialPort::SetDeviceSource(nullptr);
}

SSimOptions COrniiiScene::Options() {
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    return options;
}

void COrniiiScene::BuildLink(uint8_t nLinkState) {
    ASSERT_TRUE(sim.Start());
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.OnBnClickedOrniii();
    for (int nTick = 0; nTick < 6 && dlg.m_nLinkState < nLinkState; ++nTick) {
        dlg.OnTimer(POLL_TIMER_ID);
    }
    ASSERT_EQ(dlg.m_nLinkState, nLinkState);
    sim.ClearRecords();
    host.ClearLog();
}

QString COrniiiScene::CopyFixture(const QString& strName) {
    const QString strPath = PathInScene(strName);
    QFile::copy(QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/") + strName, strPath);
    return strPath;
}

QString COrniiiScene::PathInScene(const QString& strName) const {
    return m_dir.filePath(strName);
}

int64_t COrniiiScene::RunUpdate(const QString& strPath) {
    host.fileAnswers.push_back(strPath);
    QElapsedTimer clock;
    clock.start();
    dlg.OnBnClickedUpdate();
    return clock.elapsed();
}

QByteArray COrniiiScene::Received() const {
    const std::vector<uint8_t> received = sim.Received();
    return QByteArray(reinterpret_cast<const char*>(received.data()),
                      static_cast<qsizetype>(received.size()));
}

QByteArray COrniiiScene::ReceivedOn(int nGeneration) const {
    QByteArray result;
    for (const STraceEvent& event : sim.Trace()) {
        if (event.eDir == ETraceDir::ToDevice && event.nGeneration == nGeneration) {
            result.append(static_cast<char>(event.byValue));
        }
    }
    return result;
}

QByteArray COrniiiScene::ReceivedInRepairMode() const {
    QByteArray bytes = ReceivedOn(2);
    while (bytes.startsWith("\xD6\xD6")) {
        bytes.remove(0, 1);
    }
    return bytes;
}

void ExpectOnlyPings(const QByteArray& abyBytes) {
    EXPECT_EQ(abyBytes, QByteArray(abyBytes.size(), char(0xD6)));
}

QByteArray ReadFixture(const QString& strName) {
    QFile file(QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/") + strName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strName.toStdString();
    return file.readAll();
}

QByteArray Bytes(std::initializer_list<uint8_t> bytes) {
    QByteArray result;
    for (uint8_t nByte : bytes) {
        result.append(static_cast<char>(nByte));
    }
    return result;
}
