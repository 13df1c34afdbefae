// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/ProgressBar.h"
#include "cli/RunEvents.h"
#include "cli/RunTable.h"

namespace {

// One line with its line feed, holding one object.
nlohmann::json Parsed(const std::string& line) {
    EXPECT_TRUE(line.ends_with('\n'));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    // The last two arguments mean no callback and no exceptions: bad text gives a discarded value,
    // which fails the is_object check below, where a throw would end the test.
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(object.is_object()) << line;
    return object;
}

// Takes off the line feed that EventLine puts at the end, as ParseEventLine is tested on the bare
// line.
std::string Chopped(const std::string& line) {
    return line.substr(0, line.size() - 1);
}

// A run that failed before a new version was read: strVersionAfter stays empty, which an event
// line shows as null and the table as a dash. The message is not ASCII, which puts the encoding to
// the test. The port is left for the caller to set.
SRunEnd FailedEnd() {
    SRunEnd end;
    end.strResult = "failure";
    end.nExit = 1;
    end.dSeconds = 12.345;
    end.strVersionBefore = "01.02.0A.05";
    end.strMessage = "接收擦除Flash完成返回信息超时!";
    return end;
}

struct SEventCase {
    const char* pName;
    SRunEvent event;
    // The keys the line holds besides "event" and "port".
    std::vector<std::string> keys;
};

class RunEventLine : public ::testing::TestWithParam<SEventCase> {};

// Looks at the line twice: as plain JSON, for exactly the expected keys, and through
// ParseEventLine, for the same values as the event that was written.
TEST_P(RunEventLine, IsOneJsonObjectThatReadsBackAsTheSameEvent) {
    const SRunEvent& event = GetParam().event;
    const nlohmann::json object = Parsed(EventLine(event));
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        if (item.key() != "event" && item.key() != "port") {
            keys.push_back(item.key());
        }
    }
    std::vector<std::string> expected = GetParam().keys;
    // Both lists are sorted because the order of keys does not matter; comparing them whole
    // catches a key too many as well as one missing.
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(object.value("event", ""), event.strEvent);
    // An empty port is written as null, and must read back as the empty string below.
    EXPECT_EQ(object["port"].is_null(), event.strPort.empty());

    const auto back = ParseEventLine(Chopped(EventLine(event)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->strEvent, event.strEvent);
    EXPECT_EQ(back->strPort, event.strPort);
    EXPECT_EQ(back->strText, event.strText);
    EXPECT_EQ(back->strLocation, event.strLocation);
    EXPECT_EQ(back->nPercent, event.nPercent);
    // The other events carry no result, so their end is not compared.
    if (event.strEvent == "end") {
        EXPECT_EQ(back->end.strResult, event.end.strResult);
        EXPECT_EQ(back->end.nExit, event.end.nExit);
        EXPECT_DOUBLE_EQ(back->end.dSeconds, event.end.dSeconds);
        EXPECT_EQ(back->end.strVersionBefore, event.end.strVersionBefore);
        EXPECT_EQ(back->end.strVersionAfter, event.end.strVersionAfter);
        EXPECT_EQ(back->end.strMessage, event.end.strMessage);
        // FailedEnd leaves its own port empty, so this holds only if the reader copies the port of
        // the event into the end.
        EXPECT_EQ(back->end.strPort, event.strPort);
    }
}

std::string EventCaseName(const ::testing::TestParamInfo<SEventCase>& info) {
    return info.param.pName;
}

// The values of an event stand in the order event, port, text, location, percent, end, and {}
// leaves one unset. An unset percent drops its key from the line, while the empty location of an
// attached event keeps its key.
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
        SEventCase{"Message", {"message", "COM3", "Data frame error！~", {}, {}, {}}, {"text"}},
        SEventCase{"End",
                   {"end", "COM3", {}, {}, {}, FailedEnd()},
                   {"result", "exit", "duration", "version_before", "version_after", "message"}}),
    EventCaseName);

TEST(RunEventLine, TextsStayUtf8AndVersionsNotReadAreNull) {
    const std::string line = EventLine({"end", "COM3", {}, {}, {}, FailedEnd()});
    // These six bytes are the first two characters of the message in UTF-8; a line that wrote them
    // as JSON escapes would not contain them.
    EXPECT_NE(line.find("\xE6\x8E\xA5\xE6\x94\xB6"), std::string::npos) << line;
    const nlohmann::json object = Parsed(line);
    EXPECT_TRUE(object["version_after"].is_null());
    // Compared exactly: the line must hold enough digits to give back the same double.
    EXPECT_EQ(object["duration"].get<double>(), 12.345);
}

TEST(RunEventLine, ALineThatIsNoEventIsRefused) {
    // In turn: nothing, plain text, an array, an object without an event, an event that is not a
    // string, and an object without its closing brace.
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
    // The successful run is passed twice, so two successes are counted and the list holds four
    // runs, repeats included.
    const nlohmann::json summary = Parsed(SummaryLine({ok, failed, interrupted, ok}, 130));
    EXPECT_EQ(summary.value("event", ""), "summary");
    EXPECT_TRUE(summary["port"].is_null());
    // value() returns the second argument when the key is missing, so a missing key fails here
    // too, since 0 is not expected.
    EXPECT_EQ(summary.value("exit", 0), 130);
    EXPECT_EQ(summary.value("succeeded", 0), 2);
    EXPECT_EQ(summary.value("failed", 0), 1);
    EXPECT_EQ(summary.value("interrupted", 0), 1);
    const nlohmann::json runs = summary["runs"];
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].value("port", ""), "B");
    EXPECT_EQ(runs[1].value("message", ""), failed.strMessage);
    EXPECT_EQ(runs[2].value("exit", 0), 130);
}

// A column is as wide as its longest cell plus two spaces: COM:/dev/pts/12 has 15 characters, so
// the next column starts after 17. A run without a message ends at its time, with no spaces after
// it.
TEST(RunTable, AlignsTheColumnsAndLeavesTheMessageLast) {
    SRunEnd ok;
    ok.strPort = "COM:/dev/pts/12";
    ok.strResult = "success";
    ok.dSeconds = 26.04;
    ok.strVersionBefore = "01.02.0A.05";
    ok.strVersionAfter = "01.02.0A.06";
    SRunEnd failed = FailedEnd();
    failed.strPort = "COM3";
    const std::vector<std::string> lines = RunTableLines({ok, failed});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "port             before       after        result   time    message");
    EXPECT_EQ(lines[1], "COM:/dev/pts/12  01.02.0A.05  01.02.0A.06  success  26.0 s");
    // The time is cut to one decimal, 12.345 to 12.3, and the version that was not read is a dash.
    EXPECT_EQ(lines[2],
              "COM3             01.02.0A.05  -            failure  "
              "12.3 s  接收擦除Flash完成返回信息超时!");
}

struct SRateCase {
    uint64_t nTotal;
    int nFirstPercent;
    int nPercent;
    // The time taken to get from nFirstPercent to nPercent; what was done before the first percent
    // does not count towards the rate.
    int64_t nElapsedNs;
    const char* pText;
};

constexpr int64_t kNsPerMs = 1000000;

TEST(ProgressRate, TellsBytesASecondAndTheTimeLeftOnceItCan) {
    // In the second case 1 % of 1920000 bytes is 19200 in 10 s, so the 98 % left take 980 s, or
    // 16:20. The last four give no text: no progress since the first percent, no time passed, and
    // 100 % reached or exceeded.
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
        EXPECT_EQ(ProgressRateText(c.nTotal, c.nFirstPercent, c.nPercent, c.nElapsedNs), c.pText);
    }
}

}  // namespace
