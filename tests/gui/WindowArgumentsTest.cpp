// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <utility>

#include "gui/QtOptions.h"
#include "gui/WindowArguments.h"

namespace {

using EKind = SWindowArguments::EKind;

struct SArgumentsCase {
    QStringList arguments;
    EKind kind;
    const char* szError;
};

// Before the application exists Qt's own options are still there: they must neither hide
// --help nor be taken for short options that hold an "h".
const SArgumentsCase kCases[] = {
    {{}, EKind::Run, ""},
    {{"--help"}, EKind::Help, ""},
    {{"-h"}, EKind::Help, ""},
    {{"--version"}, EKind::Version, ""},
    {{"-platform", "offscreen", "--help"}, EKind::Help, ""},
    {{"-stylesheet", "look.qss", "--version"}, EKind::Version, ""},
    {{"--bogus"}, EKind::UsageError, "kelvoran-update-tool: unknown option '--bogus' (see --help)"},
    {{"-x"}, EKind::UsageError, "kelvoran-update-tool: unknown option '-x' (see --help)"},
    {{"--bogus=1"},
     EKind::UsageError,
     "kelvoran-update-tool: unknown option '--bogus' (see --help)"},
    {{"firmware.kyc"},
     EKind::UsageError,
     "kelvoran-update-tool: unexpected argument 'firmware.kyc' (see --help)"},
};

class WindowArguments : public ::testing::TestWithParam<SArgumentsCase> {};

TEST_P(WindowArguments, AreTakenAsGnuProgramsTakeThem) {
    const SWindowArguments parsed = ParseWindowArguments(GetParam().arguments);
    EXPECT_EQ(parsed.kind, GetParam().kind);
    EXPECT_EQ(parsed.strError, GetParam().szError);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowArguments, ::testing::ValuesIn(kCases));

struct SQtOptionsCase {
    QStringList arguments;
    QStringList kept;
};

// Qt's options with their values, in every form the application takes them, are set aside; the
// program's own and anything unknown stay, in their order.
const SQtOptionsCase kQtOptionsCases[] = {
    {{}, {}},
    {{"-platform", "offscreen", "--bogus"}, {"--bogus"}},
    {{"--platform", "offscreen", "-h"}, {"-h"}},
    {{"-platform=offscreen", "firmware.kyc"}, {"firmware.kyc"}},
    {{"-style", "fusion", "-stylesheet=look.qss", "-reverse", "--version"}, {"--version"}},
    {{"-display", ":1", "-geometry", "+0+0", "-x"}, {"-x"}},
    {{"--help", "-widgetcount", "-sync"}, {"--help"}},
    {{"-platforms", "offscreen"}, {"-platforms", "offscreen"}},
    {{"platform", "--bogus=1"}, {"platform", "--bogus=1"}},
    {{"-platform"}, {}},
};

class WithoutQtOptions : public ::testing::TestWithParam<SQtOptionsCase> {};

TEST_P(WithoutQtOptions, LeavesTheProgramsOwnArguments) {
    EXPECT_EQ(::WithoutQtOptions(GetParam().arguments), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Table, WithoutQtOptions, ::testing::ValuesIn(kQtOptionsCases));

struct SRunResult {
    int nExitCode;
    QString strOut;
    QString strErr;
};

// The program as a user starts it over SSH: no display of any kind.
SRunResult RunWindowProgram(const QStringList& arguments, const QString& strPlatform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(szName));
    }
    if (!strPlatform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), strPlatform);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KELVORAN_BINARY_DIR "/src/gui/kelvoran-update-tool"), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(WindowProgram, AnswersHelpAndVersionWithoutADisplay) {
    for (const char* szHelp : {"--help", "-h"}) {
        const SRunResult help = RunWindowProgram({szHelp}, {});
        EXPECT_EQ(help.nExitCode, 0) << szHelp << help.strErr.toStdString();
        EXPECT_TRUE(help.strOut.startsWith("Usage: kelvoran-update-tool [OPTION]...\n")) << szHelp;
        EXPECT_TRUE(help.strOut.contains("--version")) << szHelp;
        EXPECT_EQ(help.strErr, "") << szHelp;
    }
    const SRunResult version = RunWindowProgram({"--version"}, {});
    EXPECT_EQ(version.nExitCode, 0) << version.strErr.toStdString();
    EXPECT_EQ(version.strOut, "kelvoran-update-tool 1.0.9\nLicense GPL-3.0-or-later\n");
    EXPECT_EQ(version.strErr, "");
}

// A usage error is told before the window system is asked for: no display is needed for it.
TEST(WindowProgram, RefusesBadUsageWithoutADisplay) {
    const std::pair<QStringList, const char*> kCases[] = {
        {{"--bogus"}, "kelvoran-update-tool: unknown option '--bogus' (see --help)\n"},
        {{"-platform", "offscreen", "-x"},
         "kelvoran-update-tool: unknown option '-x' (see --help)\n"},
        {{"firmware.kyc"},
         "kelvoran-update-tool: unexpected argument 'firmware.kyc' (see --help)\n"},
    };
    for (const auto& [arguments, szError] : kCases) {
        const SRunResult run = RunWindowProgram(arguments, {});
        EXPECT_EQ(run.nExitCode, 2) << szError;
        EXPECT_EQ(run.strOut, "");
        EXPECT_EQ(run.strErr.toStdString(), szError);
    }
}

TEST(WindowProgram, RefusesAnUnknownOptionWithStatusTwo) {
    const SRunResult run =
        RunWindowProgram({"-platform", "offscreen", "--bogus"}, QStringLiteral("minimal"));
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(run.strOut, "");
    EXPECT_TRUE(
        run.strErr.endsWith("kelvoran-update-tool: unknown option '--bogus' (see --help)\n"))
        << run.strErr.toStdString();
}

}  // namespace
