// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CWinTempFolder.h"
#include "ProbeProcess.h"
#include "platform/RegularFile.h"

namespace {

const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

// The words cross the UTF-16 command line and come back through a pipe, as UTF-8 bytes.
TEST(WinChildProcess, TakesItsWordsUnchangedAndItsPipeGetsUtf8) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(ProbePath(), {"words", "two words", kJapanese + ".kyc", "", "--x=\"y\"",
                                          "C:\\my dir\\", "a\\\\\"b"}));
    EXPECT_EQ(OutputToTheEnd(child),
              "two words\n" + kJapanese +
                  ".kyc\n\n--x=\"y\"\nC:\\my dir\\\na\\\\\"b\nno console\nno columns\n");
    EXPECT_EQ(child.ExitCode(), 0);
}

TEST(WinChildProcess, GivesItsExitStatus) {
    for (const int nStatus : {0, 1, 7, 255}) {
        CChildProcess child;
        ASSERT_TRUE(child.Start(ProbePath(), {"exit", std::to_string(nStatus)}));
        EXPECT_TRUE(child.WaitForEnd(kProbeEndsWithinMs));
        EXPECT_EQ(child.ExitCode(), nStatus);
    }
}

// More than a pipe holds: the child waits for the reader, and the rest is read after its end.
TEST(WinChildProcess, EverythingItWroteIsReadAfterItsEnd) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(ProbePath(), {"much", "300000"}));
    EXPECT_EQ(OutputToTheEnd(child), std::string(300000, 'x'));
}

TEST(WinChildProcess, AProgramThatIsNotThereDoesNotStart) {
    CChildProcess child;
    EXPECT_FALSE(child.Start(ProgramFolder() + "\\no-such-program.exe", {}));
    EXPECT_FALSE(child.HasEnded());
}

// The request comes as it was given, and the run ends as a shell reports it.
TEST(WinChildProcess, AStopPassedOnReachesItAsGiven) {
    for (const EStopRequest request :
         {EStopRequest::Interrupt, EStopRequest::Terminate, EStopRequest::HangUp}) {
        CChildProcess child;
        ASSERT_TRUE(child.Start(ProbePath(), {"wait-stop"}));
        ASSERT_EQ(OutputToALine(child), "up\n");
        EXPECT_FALSE(child.WaitForEnd(50));
        child.PassOn(request);
        EXPECT_EQ(OutputToTheEnd(child), "stop " + std::to_string(int(request)) + "\n");
        EXPECT_EQ(child.ExitCode(), 128 + int(request));
    }
}

TEST(WinChildProcess, ASecondStopEndsItAtOnceAfterItsLastWords) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(ProbePath(), {"ignore-first-stop"}));
    ASSERT_EQ(OutputToALine(child), "up\n");
    child.PassOn(EStopRequest::Terminate);
    ASSERT_EQ(OutputToALine(child), "first\n");
    child.PassOn(EStopRequest::Interrupt);
    EXPECT_EQ(OutputToTheEnd(child), "last words\n");
    EXPECT_EQ(child.ExitCode(), 143);
}

TEST(WinChildProcess, AKilledOneHasNoExitStatus) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(ProbePath(), {"ignore-first-stop"}));
    ASSERT_EQ(OutputToALine(child), "up\n");
    child.Kill();
    EXPECT_TRUE(child.WaitForEnd(kProbeEndsWithinMs));
    EXPECT_EQ(child.ExitCode(), std::nullopt);
}

// The parent's end closes the pipe its requests come through: the run stops as on Terminate.
TEST(WinChildProcess, ARunWhoseParentEndedStopsAsOnTerminate) {
    CWinTempFolder dir;
    const std::string strSaid = dir.FilePath("said");
    CChildProcess parent;
    ASSERT_TRUE(parent.Start(ProbePath(), {"leave-a-run", strSaid}));
    EXPECT_EQ(OutputToTheEnd(parent), "left\n");
    std::optional<std::vector<uint8_t>> said;
    for (int nTry = 0; nTry < 3000 && (!said || said->empty()); ++nTry) {
        Sleep(10);
        said = ReadSmallRegularFile(strSaid);
    }
    EXPECT_EQ(said, std::vector<uint8_t>({'s', 't', 'o', 'p', ' ', '1', '5'}));
}

TEST(WinChildProcess, ItsOwnProgramIsTheRunningExecutable) {
    const std::string strOwn = OwnProgramPath();
    EXPECT_EQ(strOwn.substr(0, strOwn.rfind('\\')), ProgramFolder());
    EXPECT_TRUE(strOwn.ends_with("tests_win32_system.exe")) << strOwn;
}

}  // namespace
