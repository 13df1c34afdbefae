// SPDX-License-Identifier: GPL-3.0-or-later
// Another process for the platform tests, started through CChildProcess: what it is asked to do
// comes as its first word, what it saw goes to its standard output.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConsoleProbe.h"
#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/LogFile.h"
#include "platform/ProgramFolder.h"
#include "platform/StopRequest.h"
#include "platform/win32/WideText.h"
#include "ui/LoadUiTexts.h"

namespace {

constexpr uint32_t kLongWaitMs = 60000;

void Say(const std::string& strLine) {
    WriteConsole(EConsoleStream::Out, strLine + '\n');
}

int SayWords(const std::vector<std::string>& words) {
    for (size_t i = 1; i < words.size(); ++i) {
        Say(words[i]);
    }
    const std::optional<int> nColumns = ConsoleColumns(EConsoleStream::Out);
    Say(IsConsoleTerminal(EConsoleStream::Out) ? "console" : "no console");
    Say(nColumns ? "columns " + std::to_string(*nColumns) : "no columns");
    return 0;
}

// The first request is said with its number and ends the probe as it would end a run.
int WaitForStop() {
    InstallStopRequests();
    Say("up");
    if (!WaitForStopRequest(kLongWaitMs)) {
        return 0;
    }
    Say("stop " + std::to_string(int(StopRequestAt(0))));
    return StopExitStatus();
}

// The first request is let pass; the second ends the probe at once, after its last words.
int IgnoreTheFirstStop() {
    InstallStopRequests();
    SetLastWords([] { Say("last words"); });
    Say("up");
    WaitForStopRequest(kLongWaitMs);
    Say("first");
    WaitForStopRequest(kLongWaitMs);
    for (;;) {
        WaitForStopRequest(kLongWaitMs);
    }
}

// The request is written to the file, which appears only then.
int StopToFile(const std::string& strPath) {
    InstallStopRequests();
    Say("up");
    WaitForStopRequest(kLongWaitMs);
    const std::string strSaid = "stop " + std::to_string(int(StopRequestAt(0)));
    const std::filesystem::path part(ToWide(strPath + ".part"));
    std::ofstream(part, std::ios::binary) << strSaid;
    std::filesystem::rename(part, std::filesystem::path(ToWide(strPath)));
    return StopExitStatus();
}

// Ends as soon as the run it started is up, without waiting for it or ending it.
int LeaveARun(const std::string& strPath) {
    auto* pChild = new CChildProcess;
    if (!pChild->Start(OwnProgramPath(), {"stop-to-file", strPath})) {
        return 1;
    }
    std::string strOutput;
    while (strOutput.find('\n') == std::string::npos && !pChild->HasEnded()) {
        WaitForChildren({pChild}, kLongWaitMs);
        strOutput += pChild->TakeOutput();
    }
    Say("left");
    std::_Exit(0);
}

int HoldLog(const std::string& strPath) {
    InstallStopRequests();
    CLogFile log;
    if (!log.Open(strPath) || log.TryLock() != ELogLock::Taken) {
        return 1;
    }
    Say("locked");
    WaitForStopRequest(kLongWaitMs);
    log.Unlock();
    return 0;
}

int SayTexts() {
    const SUiTexts texts = LoadUiTextsFor(std::string("Japanese"), ProgramFolder());
    Say(ProgramFolder());
    Say(texts.DLG_CAPTION);
    Say(texts.Update);
    return 0;
}

int SayMuch(const std::string& strBytes) {
    WriteConsole(EConsoleStream::Out, std::string(std::stoul(strBytes), 'x'));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = CommandLineWords(argc, argv);
    const std::string strWhat = words.empty() ? std::string() : words[0];
    const std::string strArgument = words.size() > 1 ? words[1] : std::string();
    if (strWhat == "words") {
        return SayWords(words);
    }
    if (strWhat == "exit") {
        return std::stoi(strArgument);
    }
    if (strWhat == "wait-stop") {
        return WaitForStop();
    }
    if (strWhat == "ignore-first-stop") {
        return IgnoreTheFirstStop();
    }
    if (strWhat == "stop-to-file") {
        return StopToFile(strArgument);
    }
    if (strWhat == "leave-a-run") {
        return LeaveARun(strArgument);
    }
    if (strWhat == "hold-log") {
        return HoldLog(strArgument);
    }
    if (strWhat == "texts") {
        return SayTexts();
    }
    if (strWhat == "ctrl-c") {
        return TakeConsoleEvent();
    }
    if (strWhat == "much") {
        return SayMuch(strArgument);
    }
    return 2;
}
