// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "app/DeviceFamilies.h"
#include "cli/ParseCliArguments.h"
#include "common/ControlIds.h"

namespace {

// Checks ParseCliArguments, which turns the words of a command line into a run with its options, a
// usage error with one line of text, or a request for help or version. Words splits a command line
// at its blanks, and the tests loop over tables or lists of such lines, comparing the parsed
// fields, the exact usage line or just the kind of result. Where the exact words matter, a test
// passes them as a list instead.
std::vector<std::string> Words(const char* pLine) {
    std::istringstream line(pLine);
    std::vector<std::string> words;
    // Extraction skips runs of blanks, so an empty line gives no words, which the first usage case
    // relies on. A table row can therefore hold neither an empty word nor one with a blank inside.
    for (std::string strWord; line >> strWord;) {
        words.push_back(strWord);
    }
    return words;
}

// One accepted command line with the options it must give; options the line leaves out are listed
// with their expected defaults.
struct SValidCase {
    const char* pArgs;
    ECliCommand command;
    // Turned into a family through FindDeviceFamily by the test; DEVICE_NONE stands in the list
    // rows, since that command takes no family.
    int32_t nDeviceKind;
    const char* pFile;
    const char* pPort;
    // In milliseconds, while --wait is given in seconds: 0.25 becomes 250, and a line without
    // --wait expects 10000.
    uint32_t nWaitMs;
    bool bQuiet;
};

// The rows also vary the spelling. An option may come before the command, its value may follow a
// blank or an equals sign, and only the first equals sign splits, so --file=x=y.kyc names x=y.kyc.
// A word after -- can still be the command. No field here stands for --json, so its row shows only
// that the option is accepted.
const SValidCase kValidCases[] = {
    {"list", ECliCommand::List, DEVICE_NONE, "", "", 10000, false},
    {"list --quiet", ECliCommand::List, DEVICE_NONE, "", "", 10000, true},
    {"list --json", ECliCommand::List, DEVICE_NONE, "", "", 10000, false},
    {"version --family esc", ECliCommand::Version, DEVICE_ESC, "", "", 10000, false},
    {"version --family zoke --wait 3", ECliCommand::Version, DEVICE_ZOKE, "", "", 3000, false},
    {"version --family=orniii --wait=0.25", ECliCommand::Version, DEVICE_ORNIII, "", "", 250,
     false},
    {"version --family esc --wait 0", ECliCommand::Version, DEVICE_ESC, "", "", 0, false},
    {"version --family esc --wait 86400", ECliCommand::Version, DEVICE_ESC, "", "", 86400000,
     false},
    {"update --family esc --file a.kyc", ECliCommand::Update, DEVICE_ESC, "a.kyc", "", 10000,
     false},
    {"--quiet update --file b.upd --family zoke", ECliCommand::Update, DEVICE_ZOKE, "b.upd", "",
     10000, true},
    {"update --family orniii --file c.upd --port /dev/ttyACM0 --wait 30", ECliCommand::Update,
     DEVICE_ORNIII, "c.upd", "/dev/ttyACM0", 30000, false},
    {"update --family esc --file=x=y.kyc --port COM3", ECliCommand::Update, DEVICE_ESC, "x=y.kyc",
     "COM3", 10000, false},
    {"--family esc --file a.kyc -- update", ECliCommand::Update, DEVICE_ESC, "a.kyc", "", 10000,
     false},
    {"check --family orniii --file d.upd", ECliCommand::Check, DEVICE_ORNIII, "d.upd", "", 10000,
     false},
};

TEST(CliArguments, AcceptsEveryCommandWithItsOptions) {
    for (const SValidCase& c : kValidCases) {
        // Names the row in a failure message, as all rows run through the same lines.
        SCOPED_TRACE(c.pArgs);
        const SCliParse parse = ParseCliArguments(Words(c.pArgs));
        // The options are compared only for a run. A row that does not parse ends the test here
        // and prints the usage line the parser gave.
        ASSERT_EQ(parse.kind, SCliParse::EKind::Run) << parse.strUsageLine;
        EXPECT_EQ(parse.options.command, c.command);
        // Compares addresses, so the parser must hand out the very entry that FindDeviceFamily
        // returns, not an equal copy.
        EXPECT_EQ(parse.options.pFamily, FindDeviceFamily(c.nDeviceKind));
        EXPECT_EQ(parse.options.strFile, c.pFile);
        EXPECT_EQ(parse.options.strPort, c.pPort);
        EXPECT_EQ(parse.options.nWaitMs, c.nWaitMs);
        EXPECT_EQ(parse.options.bQuiet, c.bQuiet);
    }
}

TEST(CliArguments, FileNamesWithBlanksStayWhole) {
    // Given as a list because Words would split the file name at its blank.
    const SCliParse parse =
        ParseCliArguments({"update", "--family", "esc", "--file", "my firmware.kyc"});
    ASSERT_EQ(parse.kind, SCliParse::EKind::Run);
    EXPECT_EQ(parse.options.strFile, "my firmware.kyc");
}

// The line is the whole expected text with the program's name in front; it is compared exactly, so
// a change of wording in the parser has to be made here as well.
struct SUsageCase {
    const char* pArgs;
    const char* pLine;
};

// Some rows fix which fault is named when a line has several: an unknown option wins over an
// earlier --quiet=yes, and a second --file without a value is reported as lacking the value, not
// as given twice. For --wait the bounds are inclusive, so 86401 is refused here while 86400 stands
// among the valid cases. The words nan and inf are refused although common number parsers take
// them.
const SUsageCase kUsageCases[] = {
    {"", "kelvoran-update-cli: missing command: list, version, update or check (see --help)"},
    {"--quiet",
     "kelvoran-update-cli: missing command: list, version, update or check (see --help)"},
    {"flash --family esc", "kelvoran-update-cli: unknown command 'flash' (see --help)"},
    {"list extra", "kelvoran-update-cli: unexpected argument 'extra' (see --help)"},
    {"list --verbose", "kelvoran-update-cli: unknown option '--verbose' (see --help)"},
    {"list --quiet=yes", "kelvoran-update-cli: --quiet takes no value (see --help)"},
    {"list --quiet=", "kelvoran-update-cli: --quiet takes no value (see --help)"},
    {"list --json --quiet=yes --verbose",
     "kelvoran-update-cli: unknown option '--verbose' (see --help)"},
    {"list -q", "kelvoran-update-cli: unknown option '-q' (see --help)"},
    {"-x list", "kelvoran-update-cli: unknown option '-x' (see --help)"},
    {"list -- --quiet", "kelvoran-update-cli: unexpected argument '--quiet' (see --help)"},
    {"list --quiet --quiet", "kelvoran-update-cli: --quiet given twice (see --help)"},
    {"update --family esc --file a.kyc --port",
     "kelvoran-update-cli: --port needs a value (see --help)"},
    {"update --family esc --file a.kyc --file",
     "kelvoran-update-cli: --file needs a value (see --help)"},
    {"list --family esc", "kelvoran-update-cli: --family does not apply to list (see --help)"},
    {"list --port /dev/ttyUSB0", "kelvoran-update-cli: --port does not apply to list (see --help)"},
    {"version --family esc --file a.kyc",
     "kelvoran-update-cli: --file does not apply to version (see --help)"},
    {"version", "kelvoran-update-cli: missing --family: esc, zoke or orniii (see --help)"},
    {"update --file a.kyc",
     "kelvoran-update-cli: missing --family: esc, zoke or orniii (see --help)"},
    {"update --family ESC --file a.kyc",
     "kelvoran-update-cli: unknown --family 'ESC': use esc, zoke or orniii (see --help)"},
    {"update --family", "kelvoran-update-cli: --family needs a value (see --help)"},
    {"update --family= --file a.kyc", "kelvoran-update-cli: --family needs a value (see --help)"},
    {"update --family esc", "kelvoran-update-cli: missing --file (see --help)"},
    {"update --family esc --file", "kelvoran-update-cli: --file needs a value (see --help)"},
    {"update --family esc --file a.kyc --file b.kyc",
     "kelvoran-update-cli: --file given twice (see --help)"},
    {"update --family esc --file a.kyc --port=",
     "kelvoran-update-cli: --port needs a value (see --help)"},
    {"update --family esc --file a.kyc --port /dev/null --port COM:/dev/null",
     "kelvoran-update-cli: --port '/dev/null' and 'COM:/dev/null' name the same device (see "
     "--help)"},
    {"check --family esc", "kelvoran-update-cli: missing --file (see --help)"},
    {"check --file a.kyc",
     "kelvoran-update-cli: missing --family: esc, zoke or orniii (see --help)"},
    {"check --family esc --file a.kyc --port /dev/ttyUSB0",
     "kelvoran-update-cli: --port does not apply to check (see --help)"},
    {"check --family esc --file a.kyc --wait 3",
     "kelvoran-update-cli: --wait does not apply to check (see --help)"},
    {"check --family esc --file a.kyc --quiet",
     "kelvoran-update-cli: --quiet does not apply to check (see --help)"},
    {"version --family esc --wait", "kelvoran-update-cli: --wait needs a value (see --help)"},
    {"version --family esc --wait soon",
     "kelvoran-update-cli: --wait 'soon' is not a number of seconds from 0 to 86400 (see --help)"},
    {"version --family esc --wait -1",
     "kelvoran-update-cli: --wait '-1' is not a number of seconds from 0 to 86400 (see --help)"},
    {"version --family esc --wait 86401",
     "kelvoran-update-cli: --wait '86401' is not a number of seconds from 0 to 86400 (see "
     "--help)"},
    {"version --family esc --wait nan",
     "kelvoran-update-cli: --wait 'nan' is not a number of seconds from 0 to 86400 (see --help)"},
    {"version --family esc --wait inf",
     "kelvoran-update-cli: --wait 'inf' is not a number of seconds from 0 to 86400 (see --help)"},
};

TEST(CliArguments, NamesTheWrongOrMissingArgumentInOneLine) {
    for (const SUsageCase& c : kUsageCases) {
        SCOPED_TRACE(c.pArgs);
        const SCliParse parse = ParseCliArguments(Words(c.pArgs));
        ASSERT_EQ(parse.kind, SCliParse::EKind::UsageError);
        EXPECT_EQ(parse.strUsageLine, c.pLine);
        // Guards the table too: an expected text with a line break in it could pass the comparison
        // above but not this one.
        EXPECT_EQ(parse.strUsageLine.find('\n'), std::string::npos);
    }
}

// Help is found wherever it stands: before or after the command, behind faults that would
// otherwise be usage errors, and as the h in the bundled -vh.
TEST(CliArguments, HelpWinsOverEveryOtherWord) {
    for (const char* pArgs :
         {"--help", "update --help", "flash --bogus --help", "--help list x", "-h", "list -h",
          "--version --help", "-h --wait", "-vh", "list --quiet=yes --help"}) {
        SCOPED_TRACE(pArgs);
        EXPECT_EQ(ParseCliArguments(Words(pArgs)).kind, SCliParse::EKind::Help);
    }
}

// These lines hold faults as well, such as an unknown command or a missing --file, and still give
// the version. With --help beside it, --version loses, as a line in the test above shows.
TEST(CliArguments, VersionWinsOverEveryWordButHelp) {
    for (const char* pArgs : {"--version", "update --family esc --version",
                              "flash --bogus --version", "--version list x"}) {
        SCOPED_TRACE(pArgs);
        EXPECT_EQ(ParseCliArguments(Words(pArgs)).kind, SCliParse::EKind::Version);
    }
}

TEST(CliArguments, AValueMayStartWithADash) {
    // The word after --file is its value whatever it starts with. In the same way --wait -1 in the
    // usage cases is refused as a number, not as an unknown option.
    const SCliParse parse = ParseCliArguments({"update", "--family", "esc", "--file", "-a.kyc"});
    ASSERT_EQ(parse.kind, SCliParse::EKind::Run) << parse.strUsageLine;
    EXPECT_EQ(parse.options.strFile, "-a.kyc");
}

}  // namespace
