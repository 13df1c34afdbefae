#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/ParseCliArguments.h"

namespace {

bool IsTerminal(FILE* pStream) {
#ifdef Q_OS_WIN
    return _isatty(_fileno(pStream)) != 0;
#else
    return isatty(fileno(pStream)) != 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Unbuffered, so that a script reading both streams sees the lines in the order they came.
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    CConsoleOutput output(out, err, IsTerminal(stdout));

    const SCliParse parse = ParseCliArguments(QCoreApplication::arguments().mid(1));
    switch (parse.kind) {
        case SCliParse::EKind::Help:
            output.Line(clitext::kHelp.toString());
            return kExitSuccess;
        case SCliParse::EKind::UsageError:
            output.Error(parse.strUsageLine);
            return kExitUsage;
        case SCliParse::EKind::Run:
            break;
    }
    return RunCliCommand(parse.options, output);
}
