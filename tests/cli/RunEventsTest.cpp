// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "JsonLines.h"
#include "cli/ProgressBar.h"
#include "cli/RunEvents.h"
#include "cli/RunTable.h"

namespace {

// One line with its line feed, holding one object.
QJsonObject Parsed(const QByteArray& line) {
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
    return ParsedObject(line);
}

SRunEnd FailedEnd() {
    SRunEnd end;
    end.strResult = "failure";
    end.nExit = 1;
    end.dSeconds = 12.345;
    end.strVersionBefore = "01.02.0A.05";
    end.strMessage = QString::fromUtf8("接收擦除Flash完成返回信息超时!");
    return end;
}

struct SEventCase {
    const char* pName;
    SRunEvent event;
    // The keys the line holds besides "event" and "port".
    QStringList keys;
};

class RunEventLine : public ::testing::TestWithParam<SEventCase> {};

TEST_P(RunEventLine, IsOneJsonObjectThatReadsBackAsTheSameEvent) {
    const SRunEvent& event = GetParam().event;
    const QJsonObject object = Parsed(EventLine(event));
    QStringList keys = object.keys();
    keys.removeOne("event");
    keys.removeOne("port");
    QStringList expected = GetParam().keys;
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(object.value("event").toString(), event.strEvent);
    EXPECT_EQ(object.value("port").isNull(), event.strPort.isEmpty());

    const auto back = ParseEventLine(EventLine(event).chopped(1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->strEvent, event.strEvent);
    EXPECT_EQ(back->strPort, event.strPort);
    EXPECT_EQ(back->strText, event.strText);
    EXPECT_EQ(back->strLocation, event.strLocation);
    EXPECT_EQ(back->nPercent, event.nPercent);
    if (event.strEvent == "end") {
        EXPECT_EQ(back->end.strResult, event.end.strResult);
        EXPECT_EQ(back->end.nExit, event.end.nExit);
        EXPECT_DOUBLE_EQ(back->end.dSeconds, event.end.dSeconds);
        EXPECT_EQ(back->end.strVersionBefore, event.end.strVersionBefore);
        EXPECT_EQ(back->end.strVersionAfter, event.end.strVersionAfter);
        EXPECT_EQ(back->end.strMessage, event.end.strMessage);
        EXPECT_EQ(back->end.strPort, event.strPort);
    }
}

std::string EventCaseName(const ::testing::TestParamInfo<SEventCase>& info) {
    return info.param.pName;
}

INSTANTIATE_TEST_SUITE_P(
    EveryEvent, RunEventLine,
    ::testing::Values(
        SEventCase{"Attached", {"attached", "COM:/dev/pts/3", {}, "1-2.4", {}, {}}, {"location"}},
        SEventCase{"AttachedBeforeAnyPort", {"attached", "", {}, "", {}, {}}, {"location"}},
        SEventCase{
            "Status", {"status", "/dev/ttyUSB0", "Connect your USB adapter", {}, {}, {}}, {"text"}},
        SEventCase{"Version", {"version", "COM3", "01.02.0A.05", {}, {}, {}}, {"text"}},
        SEventCase{"Progress",
                   {"progress", "COM3", "Transferring.. 42%", {}, 42, {}},
                   {"text", "percent"}},
        SEventCase{
            "ProgressWithoutPercent", {"progress", "COM3", "Transferring..", {}, {}, {}}, {"text"}},
        SEventCase{"Message",
                   {"message", "COM3", QString::fromUtf8("Data frame error！~"), {}, {}, {}},
                   {"text"}},
        SEventCase{"End",
                   {"end", "COM3", {}, {}, {}, FailedEnd()},
                   {"result", "exit", "duration", "version_before", "version_after", "message"}}),
    EventCaseName);

TEST(RunEventLine, TextsStayUtf8AndVersionsNotReadAreNull) {
    const QByteArray line = EventLine({"end", "COM3", {}, {}, {}, FailedEnd()});
    EXPECT_TRUE(line.contains("\xE6\x8E\xA5\xE6\x94\xB6")) << line.toStdString();
    const QJsonObject object = Parsed(line);
    EXPECT_TRUE(object.value("version_after").isNull());
    EXPECT_EQ(object.value("duration").toDouble(), 12.345);
}

TEST(RunEventLine, ALineThatIsNoEventIsRefused) {
    for (const char* pLine : {"", "Transferring.. 5%", "[1,2]", "{\"text\":\"x\"}", "{\"event\":5}",
                              "{\"event\":\"end\""}) {
        SCOPED_TRACE(pLine);
        EXPECT_FALSE(ParseEventLine(pLine));
    }
}

TEST(RunSummary, CountsEachResultAndListsTheRunsInOrder) {
    SRunEnd ok;
    ok.strPort = "A";
    ok.strResult = "success";
    SRunEnd failed = FailedEnd();
    failed.strPort = "B";
    SRunEnd interrupted;
    interrupted.strPort = "C";
    interrupted.strResult = "interrupted";
    interrupted.nExit = 130;
    const QJsonObject summary = Parsed(SummaryLine({ok, failed, interrupted, ok}, 130));
    EXPECT_EQ(summary.value("event").toString(), "summary");
    EXPECT_TRUE(summary.value("port").isNull());
    EXPECT_EQ(summary.value("exit").toInt(), 130);
    EXPECT_EQ(summary.value("succeeded").toInt(), 2);
    EXPECT_EQ(summary.value("failed").toInt(), 1);
    EXPECT_EQ(summary.value("interrupted").toInt(), 1);
    const QJsonArray runs = summary.value("runs").toArray();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[1].toObject().value("port").toString(), "B");
    EXPECT_EQ(runs[1].toObject().value("message").toString(), failed.strMessage);
    EXPECT_EQ(runs[2].toObject().value("exit").toInt(), 130);
}

TEST(RunTable, AlignsTheColumnsAndLeavesTheMessageLast) {
    SRunEnd ok;
    ok.strPort = "COM:/dev/pts/12";
    ok.strResult = "success";
    ok.dSeconds = 26.04;
    ok.strVersionBefore = "01.02.0A.05";
    ok.strVersionAfter = "01.02.0A.06";
    SRunEnd failed = FailedEnd();
    failed.strPort = "COM3";
    const QStringList lines = RunTableLines({ok, failed});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "port             before       after        result   time    message");
    EXPECT_EQ(lines[1], "COM:/dev/pts/12  01.02.0A.05  01.02.0A.06  success  26.0 s");
    EXPECT_EQ(lines[2], QString::fromUtf8("COM3             01.02.0A.05  -            failure  "
                                          "12.3 s  接收擦除Flash完成返回信息超时!"));
}

struct SRateCase {
    uint64_t nTotal;
    int nFirstPercent;
    int nPercent;
    int64_t nElapsedNs;
    const char* pText;
};

constexpr int64_t kNsPerMs = 1000000;

TEST(ProgressRate, TellsBytesASecondAndTheTimeLeftOnceItCan) {
    const SRateCase cases[] = {
        // 40 % of 19200 bytes in 4 s: 1920 B/s; the 50 % left take 5 s.
        {19200, 10, 50, 4000 * kNsPerMs, "  1920 B/s, 0:05 left"},
        {1920000, 1, 2, 10000 * kNsPerMs, "  1920 B/s, 16:20 left"},
        // A part of a second left is a whole second.
        {1000, 0, 99, 990 * kNsPerMs, "  1000 B/s, 0:01 left"},
        // A device faster than the millisecond: 7680 bytes in half of one.
        {19200, 10, 50, kNsPerMs / 2, "  15360000 B/s, 0:01 left"},
        {19200, 10, 10, 4000 * kNsPerMs, ""},
        {19200, 10, 50, 0, ""},
        {19200, 10, 100, 4000 * kNsPerMs, ""},
        {19200, 10, 120, 4000 * kNsPerMs, ""},
    };
    for (const SRateCase& c : cases) {
        SCOPED_TRACE(c.pText);
        EXPECT_EQ(ProgressRateText(c.nTotal, c.nFirstPercent, c.nPercent, c.nElapsedNs),
                  QString::fromUtf8(c.pText));
    }
}

}  // namespace
