// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "CliProcess.h"
#include "JsonLines.h"
#include "QtText.h"
#include "TempFiles.h"

namespace {

// Runs the CLI's check command on small files and compares exit code, stdout and stderr with exact
// expected text. One table drives the plain-text output and a second the --json output, each
// through its own parameterized test; two plain tests cover the cap on listed warnings and the
// usage errors. For each table row a test first settles a path, then runs the CLI on it, then puts
// that path in place of "%1" in the expected text. No device is started here.
constexpr int kExitSuccess = 0;
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;

// One row of the plain-text table. Either content is set and gets written to a file, or it is none
// and pFile picks the kind of path. An empty content still counts as set, so EmptyKyc checks a
// real file of zero bytes.
struct SCheckCase {
    const char* pName;
    const char* pFamily;
    // Written into the file checked; none: the path names what pFile says.
    std::optional<QByteArray> content;
    // "missing" or "folder" when there is no content.
    const char* pFile;
    int nExit;
    // "%1" stands for the path given.
    const char* pOut;
    // Both streams are compared whole, so "" demands that nothing at all is written there.
    const char* pErr;
};

// Three records whose checksums are right: in the second, 04+00+00+00+01+02+03+04 is 0x0E, and
// 0x100 - 0x0E is 0xF2. It must stay above the tables, which copy it while they are initialized in
// order of definition.
const QByteArray kGoodKyc = ":020000040000FA\n:0400000001020304F2\n:00000001FF\n";

// The expected numbers follow from the contents. An ESC frame counts one byte per hex pair and one
// more: GoodKyc gives 8 + 10 + 6 = 24. The bad character is counted from 1 with the colon, which
// puts the 'g' at 15. Orniii records are 24 bytes, so 50 bytes leave 2 in record 3. A Zo-Ke length
// byte counts itself: 01 | 03 AA BB makes two records, and 01 | 02 7F | 00 fails at the third. The
// explicit size 4 keeps that final zero byte in the array.
const SCheckCase kCheckCases[] = {
    {"GoodKyc", "esc", kGoodKyc, "", kExitSuccess,
     "%1: 3 frames, 24 bytes, 0.02 s on the wire at 19200 baud\n", ""},
    {"BadLineInTheMiddle", "esc", ":00000001FF\n:0400000001020g04F2\n:00000001FF\n", "",
     kExitMessage, "",
     "Update Error: Update file format error!\n"
     "%1: line 2: character 15 is not a digit 0-9 or a capital letter A-F\n"},
    {"ChecksumWarning", "esc", ":0400000001020304F3\n:00000001FF\n", "", kExitSuccess,
     "%1: 2 frames, 16 bytes, 0.01 s on the wire at 19200 baud\n",
     "%1: line 1: warning: Intel HEX checksum 0xF3, the record's bytes need 0xF2\n"},
    {"EmptyLastLine", "esc", ":00000001FF\n\n", "", kExitMessage, "",
     "Update Error: Update file format error!\n%1: line 2: empty line\n"},
    {"EmptyKyc", "esc", "", "", kExitMessage, "", "The file is empty!\n"},
    {"MissingFile", "esc", std::nullopt, "missing", kExitMessage, "",
     "Fail to open the file!\n%1: No such file or directory\n"},
    {"Folder", "zoke", std::nullopt, "folder", kExitMessage, "",
     "Fail to open the file!\n%1: Is a directory\n"},
    {"OrniiiFolder", "orniii", std::nullopt, "folder", kExitMessage, "",
     "Failed to read file!\n%1: Is a directory\n"},
    // 1920 bytes, 80 record answers and 8 handshake bytes: 2008 byte times of 10 bits.
    {"GoodOrniii", "orniii", QByteArray(1920, '\x5A'), "", kExitSuccess,
     "%1: 80 frames, 1920 bytes, 1.05 s on the wire at 19200 baud\n"
     "%1: the device's flash erase comes on top, up to 3.00 s\n",
     ""},
    {"OrniiiCutRecord", "orniii", QByteArray(50, '\x5A'), "", kExitMessage, "",
     "Invalid upgrade file!\n%1: record 3: the file ends 2 bytes into this record\n"},
    {"GoodZoke", "zoke", QByteArray("\x01\x03\xAA\xBB", 4), "", kExitSuccess,
     "%1: 2 frames, 4 bytes, 0.01 s on the wire at 19200 baud\n", ""},
    {"ZokeZeroLength", "zoke", QByteArray("\x01\x02\x7F\x00", 4), "", kExitMessage, "",
     "Update Error: Update file format error!\n%1: record 3: length byte 0\n"},
    // An ESC file read as Zo-Ke records: ':' says 58 bytes, and the file ends first.
    {"KycCheckedAsZoke", "zoke", kGoodKyc, "", kExitMessage, "",
     "Update Error: Update file format error!\n%1: record 1: the file ends 48 bytes into this "
     "record\n"},
};

class CliCheck : public ::testing::TestWithParam<SCheckCase> {
protected:
    // Gives the path for the CLI and creates the file only when the row has content. The test
    // needs the same string twice, as the --file argument and as the replacement for "%1".
    QString PathFor(const SCheckCase& c) {
        if (c.content) {
            return QStr(m_files.Write(c.content->toStdString()));
        }
        // Any pFile other than "folder" ends up as the missing path, which is named here but not
        // written.
        return QStr(QString::fromUtf8(c.pFile) == "folder" ? m_files.Folder()
                                                           : m_files.FilePath("missing.kyc"));
    }

    // Googletest builds a new fixture for each row, so rows share no files.
    CTempFiles m_files;
};

TEST_P(CliCheck, TellsWhatTheUpdateWouldMakeOfTheFile) {
    const SCheckCase& c = GetParam();
    const QString strPath = PathFor(c);
    const SCliResult result = RunCli({"check", "--family", c.pFamily, "--file", strPath},
                                     QStr(m_files.FilePath("devices.list")));
    // Stops here if the run did not finish, as its exit code and output would then say nothing.
    // The checks below are EXPECTs, so one failing run shows every difference at once.
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, c.nExit) << DescribeResult(result);
    // replace() puts the path in at each "%1", which GoodOrniii needs for its two lines.
    EXPECT_EQ(result.strOut.toStdString(),
              QString::fromUtf8(c.pOut).replace("%1", strPath).toStdString());
    EXPECT_EQ(result.strErr.toStdString(),
              QString::fromUtf8(c.pErr).replace("%1", strPath).toStdString());
}

// The row's pName becomes part of the test's name, so it must be unique in its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, CliCheck, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.pName); });

// Past the first ten, the warnings are counted, not listed; the file is still taken.
TEST(CliCheckWarnings, AreListedUpToTenThenCounted) {
    CTempFiles files;
    QByteArray content;
    // Each record's bytes add up to 1 and so need checksum 0xFF; 0xFE draws one warning per line,
    // 13 in all.
    for (int i = 0; i < 13; ++i) {
        content += ":00000001FE\n";
    }
    const QString strPath = QStr(files.Write(content.toStdString()));
    const SCliResult result = RunCli({"check", "--family", "esc", "--file", strPath},
                                     QStr(files.FilePath("devices.list")));
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    const QStringList lines = result.strErr.split(u'\n', Qt::SkipEmptyParts);
    // Ten listed warnings and one line for the other 13 - 10 = 3. This has to be an ASSERT,
    // because the lookups below read indexes 9 and 10.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[9], strPath +
                            ": line 10: warning: Intel HEX checksum 0xFE, the record's "
                            "bytes need 0xFF");
    EXPECT_EQ(lines[10], strPath + ": 3 more warnings");
}

// One row of the --json table. The wire time is kept apart from pObject because it is a computed
// fraction, compared as a double and not as text.
struct SCheckJsonCase {
    const char* pName;
    const char* pFamily;
    // None: a file that is missing.
    std::optional<QByteArray> content;
    int nExit;
    // The whole object but its wire time; "%1" stands for the path given.
    const char* pObject;
    // Only where the file is taken.
    std::optional<double> dWireSeconds;
};

// JSON carries the wire time unrounded, where the text output shows two decimals: GoodKyc is 36
// byte times of 10 bits, 360 / 19200 = 0.01875, printed as 0.02 in the other table. The Orniii
// erase time has its own field and is not part of the 2008 byte times.
const SCheckJsonCase kCheckJsonCases[] = {
    {"GoodKyc", "esc", kGoodKyc, kExitSuccess,
     R"({"event":"check","port":null,"file":"%1","family":"esc","result":"success","exit":0,"frames":3,)"
     R"("bytes":24,"baud":19200,"warnings":[],"warning_count":0})",
     0.01875},
    {"ChecksumWarning", "esc", ":0400000001020304F3\n:00000001FF\n", kExitSuccess,
     R"({"event":"check","port":null,"file":"%1","family":"esc","result":"success","exit":0,"frames":2,)"
     R"("bytes":16,"baud":19200,"warnings":[{"line":1,"text":"Intel HEX checksum 0xF3, the )"
     R"(record's bytes need 0xF2"}],"warning_count":1})",
     26 * 10 / 19200.0},
    {"BadLineInTheMiddle", "esc", ":00000001FF\n:0400000001020g04F2\n:00000001FF\n", kExitMessage,
     R"({"event":"check","port":null,"file":"%1","family":"esc","result":"failure","exit":1,)"
     R"("message":"Update Error: Update file format error!","line":2,)"
     R"("reason":"character 15 is not a digit 0-9 or a capital letter A-F"})",
     std::nullopt},
    {"GoodOrniii", "orniii", QByteArray(1920, '\x5A'), kExitSuccess,
     R"({"event":"check","port":null,"file":"%1","family":"orniii","result":"success","exit":0,)"
     R"("frames":80,"bytes":1920,"baud":19200,"erase_seconds":3,"warnings":[],)"
     R"("warning_count":0})",
     2008 * 10 / 19200.0},
    {"OrniiiCutRecord", "orniii", QByteArray(50, '\x5A'), kExitMessage,
     R"({"event":"check","port":null,"file":"%1","family":"orniii","result":"failure","exit":1,)"
     R"("message":"Invalid upgrade file!","record":3,)"
     R"("reason":"the file ends 2 bytes into this record"})",
     std::nullopt},
    {"MissingFile", "zoke", std::nullopt, kExitMessage,
     R"({"event":"check","port":null,"file":"%1","family":"zoke","result":"failure","exit":1,)"
     R"("message":"Fail to open the file!","reason":"No such file or directory"})",
     std::nullopt},
};

class CliCheckJson : public ::testing::TestWithParam<SCheckJsonCase> {};

// One object on stdout and nothing on stderr, whichever way the check ends.
TEST_P(CliCheckJson, WritesTheResultAsOneObject) {
    const SCheckJsonCase& c = GetParam();
    CTempFiles files;
    const QString strPath =
        QStr(c.content ? files.Write(c.content->toStdString()) : files.FilePath("missing.upd"));
    const SCliResult result = RunCli({"check", "--family", c.pFamily, "--file", strPath, "--json"},
                                     QStr(files.FilePath("devices.list")));
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, c.nExit) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    const std::vector<QJsonObject> lines = JsonLines(result.strOut);
    ASSERT_EQ(lines.size(), 1u) << result.strOut.toStdString();
    // A copy, since the wire time is taken out of it before the comparison.
    QJsonObject object = lines.front();
    if (c.dWireSeconds) {
        // take() also removes the field, so the rest can be compared as a whole. A missing field
        // reads as 0 and fails here. In a row without a wire time nothing is removed, so an
        // unexpected wire_seconds makes the comparison below fail.
        EXPECT_DOUBLE_EQ(object.take(QStringLiteral("wire_seconds")).toDouble(), *c.dWireSeconds);
    }
    const QJsonObject expected =
        QJsonDocument::fromJson(QString::fromUtf8(c.pObject).arg(strPath).toUtf8()).object();
    // Compares parsed objects, so the order of keys does not matter, but an extra, missing or
    // differently typed field does. The path goes into the expected JSON unescaped, so it must
    // hold no quote or backslash.
    EXPECT_EQ(object, expected) << result.strOut.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, CliCheckJson, ::testing::ValuesIn(kCheckJsonCases),
                         [](const auto& info) { return std::string(info.param.pName); });

// Usage errors end with status 2, apart from the 1 of a refused file. The test never creates
// a.kyc, yet the only text expected is the complaint about the arguments, not one about opening a
// file.
TEST(CliCheckUsage, AnUnknownFamilyOrAMissingFileIsAUsageError) {
    CTempFiles files;
    const std::pair<QStringList, const char*> cases[] = {
        {{"check", "--family", "escc", "--file", "a.kyc"},
         "kelvoran-update-cli: unknown --family 'escc': use esc, zoke or orniii (see --help)\n"},
        {{"check", "--family", "esc"}, "kelvoran-update-cli: missing --file (see --help)\n"},
        {{"check", "--family", "esc", "--file", "a.kyc", "--port", "/dev/ttyUSB0"},
         "kelvoran-update-cli: --port does not apply to check (see --help)\n"},
    };
    for (const auto& [args, pErr] : cases) {
        // The cases share the checks below, so the trace tells which arguments failed.
        SCOPED_TRACE(args.join(u' ').toStdString());
        const SCliResult result = RunCli(args, QStr(files.FilePath("devices.list")));
        EXPECT_EQ(result.nExitCode, kExitUsage);
        EXPECT_EQ(result.strOut, "");
        EXPECT_EQ(result.strErr, QString::fromUtf8(pErr));
    }
}

}  // namespace
