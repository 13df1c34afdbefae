// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/DescriptorRoom.h"
#include "cli/InterruptRequest.h"
#include "cli/ParseCliArguments.h"
#include "cli/TerminalWidth.h"

namespace {

bool IsTerminal(FILE* pStream) {
#ifdef Q_OS_WIN
    return _isatty(_fileno(pStream)) != 0;
#else
    return isatty(fileno(pStream)) != 0;
#endif
}

// A reader that goes away (`| head`) must not end the program in the middle of an update: the
// writes then fail quietly and the run goes on to its end.
void KeepRunningWhenTheReaderLeaves() {
#ifndef Q_OS_WIN
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Checked before the event loop exists: one that cannot make its wake-up ends the program in the
// library, without a word.
bool HasRoomForOneRun() {
    return FreeDescriptors() >= kDescriptorsForOneRun;
}

// A standard stream closed at the start (`>&-`) keeps its number taken, open the wrong way, so
// that its writes fail as they should and no port or log opened later takes its place.
void HoldClosedStandardStreams() {
#ifndef Q_OS_WIN
    for (const int nFd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(nFd, F_GETFD) < 0 && errno == EBADF) {
            [[maybe_unused]] const int nHeld =
                ::open("/dev/null", nFd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
#endif
}

// What stdout carries is the command's data, except the lines of an update told as text: their
// reader may stop reading (`| head`) without changing how the update ended.
bool IsOutputData(const SCliParse& parse) {
    return parse.kind != SCliParse::EKind::Run || parse.options.command != ECliCommand::Update ||
           parse.options.bJson;
}

int RunParsed(const SCliParse& parse, CConsoleOutput& output) {
    switch (parse.kind) {
        case SCliParse::EKind::Help:
            output.Line(clitext::kHelp.toString());
            return kExitSuccess;
        case SCliParse::EKind::Version:
            output.Line(clitext::kVersion.toString().arg(QStringLiteral(KELVORAN_VERSION)));
            return kExitSuccess;
        case SCliParse::EKind::UsageError:
            output.Error(parse.strUsageLine);
            return kExitUsage;
        case SCliParse::EKind::Run:
            break;
    }
    return RunCliCommand(parse.options, output);
}

// As the GNU tools do: data that did not reach stdout is an error, told on stderr.
int CheckOutputWritten(int nExit, const QFile& out, CConsoleOutput& output) {
    if (out.error() == QFileDevice::NoError) {
        return nExit;
    }
    output.Error(clitext::kWriteError.toString().arg(out.errorString()));
    return nExit == kExitSuccess ? kExitMessage : nExit;
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    // Written through to the descriptors at once: a script reading the pipe sees every line when
    // it happens, and both streams in the order they came.
    QFile out;
    QFile err;
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
    CConsoleOutput output(out, err, IsTerminal(stdout),
                          [] { return QueryTerminalColumns(stdout); });
    if (!HasRoomForOneRun()) {
        output.Error(clitext::kTooFewDescriptors.toString()
                         .arg(DescriptorLimit())
                         .arg(DescriptorLimit() - FreeDescriptors() + kDescriptorsForOneRun));
        return kExitMessage;
    }
    InstallInterruptHandler();
    KeepRunningWhenTheReaderLeaves();
    QCoreApplication app(argc, argv);

    const SCliParse parse = ParseCliArguments(CommandLineArguments(argc, argv));
    const int nExit = RunParsed(parse, output);
    return IsOutputData(parse) ? CheckOutputWritten(nExit, out, output) : nExit;
}
