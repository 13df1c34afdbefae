// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CByteSink.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/DescriptorRoom.h"
#include "cli/FillText.h"
#include "cli/ParseCliArguments.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/StopRequest.h"

namespace {

// Checked before anything starts: a run that cannot open what it needs would end in the middle,
// without a word.
bool HasRoomForOneRun() {
    return FreeOpenFiles() >= kDescriptorsForOneRun;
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
            output.Line(std::string(clitext::kHelp));
            return kExitSuccess;
        case SCliParse::EKind::Version:
            output.Line(FillText(clitext::kVersion, {KELVORAN_VERSION}));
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
int CheckOutputWritten(int nExit, const CConsoleSink& out, CConsoleOutput& output) {
    if (!out.FirstError()) {
        return nExit;
    }
    output.Error(FillText(clitext::kWriteError, {*out.FirstError()}));
    return nExit == kExitSuccess ? kExitMessage : nExit;
}

}  // namespace

int main(int argc, char** argv) {
    PrepareConsoleStreams();
    CConsoleSink out(EConsoleStream::Out);
    CConsoleSink err(EConsoleStream::Err);
    CConsoleOutput output(out, err, IsConsoleTerminal(EConsoleStream::Out),
                          [] { return ConsoleColumns(EConsoleStream::Out); });
    if (!HasRoomForOneRun()) {
        output.Error(
            FillText(clitext::kTooFewDescriptors,
                     {DecimalText(OpenFileLimit()),
                      DecimalText(OpenFileLimit() - FreeOpenFiles() + kDescriptorsForOneRun)}));
        return kExitMessage;
    }
    const SCliParse parse = ParseCliArguments(CommandLineWords(argc, argv));
    // Only a command has a run to stop; the help, the version and a usage error are out at once.
    if (parse.kind == SCliParse::EKind::Run) {
        InstallStopRequests();
    }
    const int nExit = RunParsed(parse, output);
    return IsOutputData(parse) ? CheckOutputWritten(nExit, out, output) : nExit;
}
