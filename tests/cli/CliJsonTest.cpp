// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>

#include "CliProcess.h"
#include "JsonLines.h"
#include "KycFrames.h"
#include "ListedEscDevice.h"
#include "QtText.h"
#include "serial/UsbLocationRules.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitMessage = 1;

QStringList Kinds(const std::vector<QJsonObject>& events) {
    QStringList kinds;
    for (const QJsonObject& event : events) {
        kinds.append(event.value("event").toString());
    }
    return kinds;
}

const QJsonObject* FirstOf(const std::vector<QJsonObject>& events, const char* pKind) {
    for (const QJsonObject& event : events) {
        if (event.value("event").toString() == QLatin1String(pKind)) {
            return &event;
        }
    }
    return nullptr;
}

class CliJson : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(KycOfFrames(12, 8, frames));
    }
    QString FilePath() const { return dir.filePath("firmware.kyc"); }
    QString ListFile() const { return dir.filePath("devices.list"); }

    QTemporaryDir dir;
    std::vector<std::vector<uint8_t>> frames;
};

// Without --port, the events name the port once it is attached, by its device path; nothing goes
// to stderr.
TEST_F(CliJson, UpdateTellsEachStepAsAnEventAndEndsWithTheResult) {
    const auto sim = StartListedEscDevice(ListFile());
    ASSERT_TRUE(sim);
    const SCliResult result = RunCli(
        {"update", "--family", "esc", "--file", PathArgument(FilePath()), "--json"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    const std::vector<QJsonObject> events = JsonLines(result.strOut);
    const QStringList kinds = Kinds(events);
    ASSERT_FALSE(kinds.isEmpty());
    EXPECT_EQ(kinds.front(), "status");
    EXPECT_TRUE(events.front().value("port").isNull());
    EXPECT_EQ(kinds.back(), "end");
    EXPECT_EQ(kinds.count("end"), 1);
    EXPECT_EQ(kinds.count("message"), 0);
    ASSERT_GE(kinds.indexOf("attached"), 0);
    EXPECT_LT(kinds.indexOf("attached"), kinds.indexOf("version"));
    EXPECT_LT(kinds.indexOf("version"), kinds.indexOf("progress"));

    const QString strPort = PortShown(QString::fromStdString(sim->SlavePath()));
    EXPECT_EQ(FirstOf(events, "attached")->value("port").toString(), strPort);
    EXPECT_EQ(FirstOf(events, "attached")->value("location").toString(),
              QStr(FormatUsbLocation(sim->Entry()->location)));
    EXPECT_FALSE(sim->Entry()->location.strPortPath.empty());
    EXPECT_EQ(FirstOf(events, "version")->value("text").toString(), "01.02.0A.05");
    int nLastPercent = -1;
    for (size_t i = size_t(kinds.indexOf("attached")); i < events.size(); ++i) {
        EXPECT_EQ(events[i].value("port").toString(), strPort);
        if (kinds[int(i)] == "progress") {
            const int nPercent = events[i].value("percent").toInt();
            EXPECT_GT(nPercent, nLastPercent);
            EXPECT_EQ(events[i].value("text").toString(),
                      QStringLiteral("Transferring.. %1%").arg(nPercent));
            nLastPercent = nPercent;
        }
    }
    EXPECT_EQ(nLastPercent, 100);
    const QJsonObject& end = events.back();
    EXPECT_EQ(end.value("result").toString(), "success");
    EXPECT_EQ(end.value("exit").toInt(), kExitSuccess);
    EXPECT_GT(end.value("duration").toDouble(), 0);
    EXPECT_EQ(end.value("version_before").toString(), "01.02.0A.05");
    EXPECT_EQ(end.value("version_after").toString(), "01.02.0A.06");
    EXPECT_TRUE(end.value("message").isNull());
}

// A port given with the mark discovery uses is named without it.
TEST_F(CliJson, FailureIsAMessageEventWithTheEnginesTextThenTheEnd) {
    SFaultPlan plan;
    plan.Add(SFaultPlan::NakFrame(3, 100));
    const auto sim = StartListedEscDevice(ListFile(), plan);
    ASSERT_TRUE(sim);
    const QString strSlavePath = QString::fromStdString(sim->SlavePath());
    const SCliResult result =
        RunCli({"update", "--family", "esc", "--file", PathArgument(FilePath()), "--json", "--port",
                PortArgument(strSlavePath)},
               dir.filePath("no-devices.list"));
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    const std::vector<QJsonObject> events = JsonLines(result.strOut);
    for (const QJsonObject& event : events) {
        EXPECT_EQ(event.value("port").toString(), PortShown(strSlavePath));
    }
    const QJsonObject* message = FirstOf(events, "message");
    ASSERT_TRUE(message) << DescribeResult(result);
    EXPECT_EQ(message->value("text").toString(),
              "Update Error: repeat Data transfer over four time!");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().value("event").toString(), "end");
    EXPECT_EQ(events.back().value("result").toString(), "failure");
    EXPECT_EQ(events.back().value("exit").toInt(), kExitMessage);
    EXPECT_TRUE(events.back().value("version_after").isNull());
    EXPECT_EQ(events.back().value("message").toString(), message->value("text").toString());
}

TEST_F(CliJson, FileThatDoesNotOpenEndsAtOnce) {
    const SCliResult result = RunCli({"update", "--family", "orniii", "--file",
                                      dir.filePath("missing.upd"), "--json", "--wait", "0"},
                                     ListFile());
    EXPECT_EQ(result.nExitCode, kExitMessage);
    EXPECT_EQ(result.strErr, "");
    const std::vector<QJsonObject> events = JsonLines(result.strOut);
    EXPECT_EQ(Kinds(events), QStringList({"message", "message", "end"}));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].value("text").toString(), "Failed to read file!");
    EXPECT_EQ(events[1].value("text").toString(),
              dir.filePath("missing.upd") + ": No such file or directory");
    EXPECT_EQ(events[2].value("result").toString(), "failure");
}

TEST_F(CliJson, VersionEndsWithTheVersionRead) {
    const auto sim = StartListedEscDevice(ListFile());
    ASSERT_TRUE(sim);
    const SCliResult result = RunCli({"version", "--family", "esc", "--json"}, ListFile());
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    const std::vector<QJsonObject> events = JsonLines(result.strOut);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(FirstOf(events, "version")->value("text").toString(), "01.02.0A.05");
    EXPECT_EQ(events.back().value("event").toString(), "end");
    EXPECT_EQ(events.back().value("result").toString(), "success");
    EXPECT_EQ(events.back().value("version_before").toString(), "01.02.0A.05");
}

}  // namespace
