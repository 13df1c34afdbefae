// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "cli/RunLog.h"

namespace {

SRunRecord Record(const std::string& strPort, int nRun) {
    SRunRecord record;
    // 2026-12-31T13:05:07.250Z
    record.time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1798722307250));
    record.strPort = strPort;
    record.strLocation = "1-2.4";
    record.strFamily = "esc";
    record.strFile = "/srv/fw/café.kyc";
    record.strSha256 = std::string(64, 'a');
    record.strVersionBefore = "01.02.0A.05";
    record.strVersionAfter = "01.02.0A.06";
    record.strResult = "success";
    record.dSeconds = 26.042 + nRun;
    return record;
}

bool Appended(CRunLog& log, const SRunRecord& record) {
    return log.Append(record, 0) == ELogAppend::Written;
}

// One line of JSON Lines read as the object it must be.
nlohmann::json ParsedObject(const std::string& strLine) {
    const nlohmann::json object = nlohmann::json::parse(strLine, nullptr, false);
    EXPECT_TRUE(object.is_object()) << strLine;
    return object;
}

std::string Text(const nlohmann::json& object, const char* pKey) {
    return object.value(pKey, std::string());
}

std::vector<std::string> FileLines(const std::string& strPath) {
    std::string content = ReadWholeFile(strPath);
    EXPECT_TRUE(content.ends_with('\n'));
    std::vector<std::string> lines{{}};
    content.pop_back();
    for (const char ch : content) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

class RunLog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.IsValid()); }
    std::string LogName() const { return dir.FilePath("runs.jsonl"); }
    CTempFolder dir;
};

TEST_F(RunLog, LineHoldsEveryFieldOfTheRun) {
    const std::string strLine = RunLogLine(Record("COM:/dev/pts/3", 0));
    ASSERT_TRUE(strLine.ends_with('\n'));
    const nlohmann::json object = ParsedObject(strLine.substr(0, strLine.size() - 1));
    EXPECT_EQ(Text(object, "time"), "2026-12-31T13:05:07.250Z");
    EXPECT_EQ(Text(object, "port"), "COM:/dev/pts/3");
    EXPECT_EQ(Text(object, "location"), "1-2.4");
    EXPECT_EQ(Text(object, "family"), "esc");
    EXPECT_EQ(Text(object, "file"), "/srv/fw/café.kyc");
    EXPECT_EQ(Text(object, "sha256"), std::string(64, 'a'));
    EXPECT_EQ(Text(object, "version_before"), "01.02.0A.05");
    EXPECT_EQ(Text(object, "version_after"), "01.02.0A.06");
    EXPECT_EQ(Text(object, "result"), "success");
    EXPECT_DOUBLE_EQ(object.value("duration", 0.0), 26.042);
}

TEST_F(RunLog, MissingLogIsCreatedAndEarlierLinesStay) {
    CRunLog first;
    ASSERT_TRUE(first.Open(LogName())) << first.Reason();
    ASSERT_TRUE(Appended(first, Record("A", 0)));
    CRunLog second;
    ASSERT_TRUE(second.Open(LogName()));
    ASSERT_TRUE(Appended(second, Record("B", 1)));
    ASSERT_TRUE(Appended(first, Record("C", 2)));
    const std::vector<std::string> lines = FileLines(LogName());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Text(ParsedObject(lines[0]), "port"), "A");
    EXPECT_EQ(Text(ParsedObject(lines[1]), "port"), "B");
    EXPECT_EQ(Text(ParsedObject(lines[2]), "port"), "C");
}

// Each writer has a log of its own, as each process of a run on several devices has.
TEST_F(RunLog, LinesAppendedAtOnceAreAllThereAndWhole) {
    constexpr int kWriters = 8;
    constexpr int kLinesEach = 200;
    ASSERT_TRUE(WriteWholeFile(LogName(), "{\"earlier\":true}\n"));
    std::vector<std::thread> writers;
    for (int nWriter = 0; nWriter < kWriters; ++nWriter) {
        writers.emplace_back([this, nWriter] {
            CRunLog log;
            ASSERT_TRUE(log.Open(LogName()));
            for (int nLine = 0; nLine < kLinesEach; ++nLine) {
                ASSERT_TRUE(Appended(log, Record(std::to_string(nWriter), nLine)));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const std::vector<std::string> lines = FileLines(LogName());
    ASSERT_EQ(lines.size(), size_t(1 + kWriters * kLinesEach));
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
    std::vector<int> counts(kWriters);
    for (size_t i = 1; i < lines.size(); ++i) {
        const nlohmann::json object = ParsedObject(lines[i]);
        ASSERT_EQ(Text(object, "result"), "success") << lines[i];
        ++counts.at(size_t(std::stoi(Text(object, "port"))));
    }
    EXPECT_EQ(counts, std::vector<int>(kWriters, kLinesEach));
}

TEST_F(RunLog, AnythingButARegularFileIsRefused) {
    const std::string strFifo = dir.FilePath("fifo");
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", dir.FilePath("device-link").c_str()), 0);
    struct SRefusal {
        std::string strPath;
        const char* pReason;
    };
    const SRefusal refusals[] = {
        {strFifo, "not a regular file"},
        {dir.Path(), "Is a directory"},
        {dir.FilePath("device-link"), "not a regular file"},
        {dir.FilePath("no-such-folder/runs.jsonl"), "No such file or directory"},
    };
    for (const SRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.strPath);
        CRunLog log;
        EXPECT_FALSE(log.Open(refusal.strPath));
        EXPECT_EQ(log.Reason(), refusal.pReason);
        EXPECT_FALSE(Appended(log, Record("A", 0)));
    }
}

// A last line another writer left without its end gets one before the record.
TEST_F(RunLog, RecordStartsOnALineOfItsOwn) {
    ASSERT_TRUE(WriteWholeFile(LogName(), "{\"earlier\":true}"));
    CRunLog log;
    ASSERT_TRUE(log.Open(LogName()));
    ASSERT_TRUE(Appended(log, Record("A", 0)));
    ASSERT_TRUE(Appended(log, Record("B", 1)));
    const std::vector<std::string> lines = FileLines(LogName());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
    EXPECT_EQ(Text(ParsedObject(lines[1]), "port"), "A");
    EXPECT_EQ(Text(ParsedObject(lines[2]), "port"), "B");
}

// The system takes a few bytes of the record, then no more: the error is told with the system's
// reason and the bytes taken are cut off again, so the log holds whole lines only.
TEST_F(RunLog, RecordWrittenOnlyInPartIsTakenBack) {
    const std::string earlier = "{\"earlier\":true}\n";
    ASSERT_TRUE(WriteWholeFile(LogName(), earlier));
    CRunLog log;
    ASSERT_TRUE(log.Open(LogName()));
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit saved = limit;
    limit.rlim_cur = rlim_t(earlier.size() + 10);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const ELogAppend append = log.Append(Record("A", 0), 0);
    const std::string strReason = log.Reason();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(append, ELogAppend::Failed);
    EXPECT_EQ(strReason, "File too large");
    EXPECT_EQ(ReadWholeFile(LogName()), earlier);
}

}  // namespace
