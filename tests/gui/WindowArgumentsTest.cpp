// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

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
