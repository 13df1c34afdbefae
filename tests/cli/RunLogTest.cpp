// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <csignal>
#include <thread>
#include <vector>

#include "Fifo.h"
#include "JsonLines.h"
#include "QtText.h"
#include "cli/RunLog.h"

namespace {

// Tests the log of runs, a file with one JSON object per line. Records are built from a port and a
// run number, which is added to the duration, then appended through CRunLog; the file is read back
// as raw bytes or as lines for the shared JSON helper. The tests cover what a line holds, several
// logs open on one file, paths that are refused, a last line left without its end, and a write the
// system stops halfway. A log is opened before it is appended to, and Reason() tells why either
// step failed.
SRunRecord Record(const QString& strPort, int nRun) {
    SRunRecord record;
    record.time = QDateTime(QDate(2026, 12, 31), QTime(13, 5, 7, 250), Qt::UTC);
    record.strPort = strPort;
    record.strLocation = "1-2.4";
    record.strFamily = "esc";
    record.strFile = QString::fromUtf8("/srv/fw/café.kyc");
    record.strSha256 = QString(64, u'a');
    record.strVersionBefore = "01.02.0A.05";
    record.strVersionAfter = "01.02.0A.06";
    record.strResult = "success";
    record.dSeconds = 26.042 + nRun;
    return record;
}

// Every outcome other than Written counts as not appended; a test that needs the exact outcome
// calls Append itself.
bool Appended(CRunLog& log, const SRunRecord& record) {
    return log.Append(record, 0) == ELogAppend::Written;
}

QByteArray FileBytes(const QString& strPath) {
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// WriteOnly empties a file that is already there, so it ends up with exactly these bytes. They are
// on disk for the next reader because the QFile closes on return.
void WriteFile(const QString& strPath, const QByteArray& bytes) {
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QList<QByteArray> FileLines(const QString& strPath) {
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    EXPECT_TRUE(content.endsWith('\n'));
    // Without this, split would give an empty entry after the last line feed; two whole lines must
    // give two entries.
    content.chop(1);
    return content.split('\n');
}

class RunLog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString LogPath() const { return dir.filePath("runs.jsonl"); }
    QTemporaryDir dir;
};

TEST_F(RunLog, LineHoldsEveryFieldOfTheRun) {
    // The record's line feed is taken off before parsing. Run number 0 leaves the duration at
    // 26.042, and the UTC time is written with its milliseconds and a Z.
    const QJsonObject object = ParsedObject(RunLogLine(Record("COM:/dev/pts/3", 0)).chopped(1));
    EXPECT_EQ(object.value("time").toString(), "2026-12-31T13:05:07.250Z");
    EXPECT_EQ(object.value("port").toString(), "COM:/dev/pts/3");
    EXPECT_EQ(object.value("location").toString(), "1-2.4");
    EXPECT_EQ(object.value("family").toString(), "esc");
    EXPECT_EQ(object.value("file").toString(), QString::fromUtf8("/srv/fw/café.kyc"));
    EXPECT_EQ(object.value("sha256").toString(), QString(64, u'a'));
    EXPECT_EQ(object.value("version_before").toString(), "01.02.0A.05");
    EXPECT_EQ(object.value("version_after").toString(), "01.02.0A.06");
    EXPECT_EQ(object.value("result").toString(), "success");
    EXPECT_DOUBLE_EQ(object.value("duration").toDouble(), 26.042);
}

TEST_F(RunLog, MissingLogIsCreatedAndEarlierLinesStay) {
    CRunLog first;
    ASSERT_TRUE(first.Open(LogPath())) << first.Reason().toStdString();
    ASSERT_TRUE(Appended(first, Record("A", 0)));
    CRunLog second;
    ASSERT_TRUE(second.Open(LogPath()));
    ASSERT_TRUE(Appended(second, Record("B", 1)));
    // The first log was opened before B was written, so its line must go to the present end of the
    // file; a position remembered from opening would overwrite B.
    ASSERT_TRUE(Appended(first, Record("C", 2)));
    const QList<QByteArray> lines = FileLines(LogPath());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(ParsedObject(lines[0]).value("port").toString(), "A");
    EXPECT_EQ(ParsedObject(lines[1]).value("port").toString(), "B");
    EXPECT_EQ(ParsedObject(lines[2]).value("port").toString(), "C");
}

// Each writer has a log of its own, as each process of a run on several devices has.
TEST_F(RunLog, LinesAppendedAtOnceAreAllThereAndWhole) {
    constexpr int kWriters = 8;
    constexpr int kLinesEach = 200;
    {
        // The inner scope closes this file, so its line is written out before a writer starts.
        QFile earlier(LogPath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("{\"earlier\":true}\n");
    }
    std::vector<std::thread> writers;
    for (int nWriter = 0; nWriter < kWriters; ++nWriter) {
        writers.emplace_back([this, nWriter] {
            CRunLog log;
            // A failed ASSERT ends only this writer's lambda; the other writers go on, and the
            // missing lines show up in the count below.
            ASSERT_TRUE(log.Open(LogPath()));
            for (int nLine = 0; nLine < kLinesEach; ++nLine) {
                // The writer's number is used as the port, which lets the lines be counted per
                // writer afterwards.
                ASSERT_TRUE(Appended(log, Record(QString::number(nWriter), nLine)));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const QList<QByteArray> lines = FileLines(LogPath());
    // One earlier line and 8 * 200 records make 1601. Two records run together would lower the
    // count, and a torn one would fail to parse.
    ASSERT_EQ(lines.size(), 1 + kWriters * kLinesEach);
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
    std::vector<int> counts(kWriters);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QJsonObject object = ParsedObject(lines[i]);
        ASSERT_EQ(object.value("result").toString(), "success") << lines[i].toStdString();
        // at() throws for a number outside the writers, where plain indexing would write past the
        // vector.
        ++counts.at(size_t(object.value("port").toString().toInt()));
    }
    EXPECT_EQ(counts, std::vector<int>(kWriters, kLinesEach));
}

TEST_F(RunLog, AnythingButARegularFileIsRefused) {
    const QString strFifo = dir.filePath("fifo");
    // Nobody reads from this FIFO, so an Open that waited for a reader would hang the test here
    // and not refuse the path.
    ASSERT_FALSE(QStr(MakeFifo(StdStr(strFifo))).isEmpty());
    // The first argument is the target. The link itself leads to a device, so the type that counts
    // is that of the file behind it.
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("device-link")));
    struct SRefusal {
        QString strPath;
        const char* pReason;
    };
    const SRefusal refusals[] = {
        {strFifo, "not a regular file"},
        {dir.path(), "Is a directory"},
        {dir.filePath("device-link"), "not a regular file"},
        {dir.filePath("no-such-folder/runs.jsonl"), "No such file or directory"},
    };
    for (const SRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.strPath.toStdString());
        CRunLog log;
        EXPECT_FALSE(log.Open(refusal.strPath));
        EXPECT_EQ(log.Reason(), refusal.pReason);
        // Appending to a log that did not open must report a failure, not crash.
        EXPECT_FALSE(Appended(log, Record("A", 0)));
    }
}

// A last line another writer left without its end gets one before the record.
TEST_F(RunLog, RecordStartsOnALineOfItsOwn) {
    WriteFile(LogPath(), "{\"earlier\":true}");
    CRunLog log;
    ASSERT_TRUE(log.Open(LogPath()));
    ASSERT_TRUE(Appended(log, Record("A", 0)));
    ASSERT_TRUE(Appended(log, Record("B", 1)));
    const QList<QByteArray> lines = FileLines(LogPath());
    // Three lines and not four: the missing end is added once, before A, and B follows a line that
    // already has its own.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
    EXPECT_EQ(ParsedObject(lines[1]).value("port").toString(), "A");
    EXPECT_EQ(ParsedObject(lines[2]).value("port").toString(), "B");
}

// The system takes a few bytes of the record, then no more: the error is told with the system's
// reason and the bytes taken are cut off again, so the log holds whole lines only.
TEST_F(RunLog, RecordWrittenOnlyInPartIsTakenBack) {
    const QByteArray earlier = "{\"earlier\":true}\n";
    WriteFile(LogPath(), earlier);
    CRunLog log;
    ASSERT_TRUE(log.Open(LogPath()));
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit saved = limit;
    // The earlier line is 17 bytes long, so the limit is 27 and the record gets 10 bytes in before
    // the system refuses more. Only the soft limit is lowered, which lets the process raise it
    // again.
    limit.rlim_cur = rlim_t(earlier.size() + 10);
    // Going past the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
    // the write fails with the error whose text is expected below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const ELogAppend append = log.Append(Record("A", 0), 0);
    // The reason is kept and the limit and signal handler are put back before the first check,
    // because both hold for the whole process and would affect every other file it writes.
    const QString strReason = log.Reason();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(append, ELogAppend::Failed);
    EXPECT_EQ(strReason, "File too large");
    EXPECT_EQ(FileBytes(LogPath()), earlier);
}

}  // namespace
