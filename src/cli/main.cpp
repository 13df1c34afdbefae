// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>

#include <csignal>
#endif

#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/DescriptorRoom.h"
#include "cli/InterruptRequest.h"
#include "cli/ParseCliArguments.h"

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

}  // namespace

int main(int argc, char** argv) {
    // Written through to the descriptors at once: a script reading the pipe sees every line when
    // it happens, and both streams in the order they came.
    QFile out;
    QFile err;
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
    CConsoleOutput output(out, err, IsTerminal(stdout));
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
