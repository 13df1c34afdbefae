// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/CConsoleOutput.h"
#include "cli/ProgressBar.h"

namespace {

// Checks how progress texts become plain lines on a pipe or a bar redrawn in place on a terminal.
// SCapturedOutput ties a CConsoleOutput to two sinks, and its terminal flag and width query choose
// the form. Tests feed Progress in the order of a transfer and compare the exact bytes. Where the
// rate depends on timing, Redraws cuts the bytes into single bars and HasShape matches them
// loosely. The ProgressBar tests call ProgressPercent and ProgressBarLine directly, without any
// sink.
struct SCapturedOutput {
    explicit SCapturedOutput(bool bTerminal, CConsoleOutput::ColumnsQuery columns = {})
        : output(out, err, bTerminal, std::move(columns)) {}
    const std::string& Out() const { return out.Bytes(); }
    const std::string& Err() const { return err.Bytes(); }

    // Both sinks must stand before output: members are built in this order, and output is handed
    // the sinks in its constructor.
    CStringSink out;
    CStringSink err;
    CConsoleOutput output;
};

// The text cut at every carriage return, as a terminal redraws it.
std::vector<std::string> Redraws(const std::string& strText) {
    // Begins with one empty part, so a text that opens with a carriage return yields an empty
    // first entry: "\ra\rb" gives "", "a" and "b". Three bars therefore make four entries.
    std::vector<std::string> parts{{}};
    for (const char ch : strText) {
        if (ch == '\r') {
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return parts;
}

// Whether the text has the shape: '@' stands for one or more digits, '$' for one digit and '~'
// for one or more '-'; any other character for itself.
bool HasShape(std::string_view text, std::string_view shape) {
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    // The shape is used up, so the text must be too; a match always covers the whole text.
    if (shape.empty()) {
        return text.empty();
    }
    const char token = shape.front();
    if (token == '@' || token == '~') {
        const auto fits = [&](char ch) { return token == '@' ? isDigit(ch) : ch == '-'; };
        // Tries the shortest run first and lengthens it until the rest fits. For "42%" against
        // "@%", one digit leaves "2%", which fails; two leave "%", which matches.
        for (size_t n = 1; n <= text.size() && fits(text[n - 1]); ++n) {
            if (HasShape(text.substr(n), shape.substr(1))) {
                return true;
            }
        }
        return false;
    }
    // The emptiness test has to come first, since front() needs a character.
    const bool bFits =
        !text.empty() && (token == '$' ? isDigit(text.front()) : text.front() == token);
    // The cut is made only after a fit, when the text has at least one character; substr(1) on an
    // empty view would throw.
    return bFits && HasShape(text.substr(1), shape.substr(1));
}

void PauseMs(int nMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
}

TEST(ConsoleOutput, PipeGetsOneLinePerProgressTextAndNothingForTheBlankField) {
    SCapturedOutput captured(false);
    // The blank text shows no line on a pipe, and neither does the empty one that ends the
    // transfer.
    captured.output.Progress(" ");
    captured.output.Progress("Transferring.. 1%");
    captured.output.Progress("Transferring.. 2%");
    captured.output.Progress("");
    captured.output.Line("Update completed.");
    EXPECT_EQ(captured.Out(), "Transferring.. 1%\nTransferring.. 2%\nUpdate completed.\n");
    EXPECT_EQ(captured.Err(), "");
}

TEST(ConsoleOutput, TerminalRedrawsOneBarAndEndsItBeforeTheNextLine) {
    SCapturedOutput captured(true);
    captured.output.Progress(" ");
    // Half of the thirty cells are filled. Each bar starts with a carriage return and no line
    // feed, so the next one is drawn over it.
    captured.output.Progress("Transferring.. 50%");
    captured.output.Progress("Transferring.. 100%");
    captured.output.Progress("");
    captured.output.Line("done");
    EXPECT_EQ(captured.Out(),
              "\rTransferring.. [###############---------------]  50%"
              "\rTransferring.. [##############################] 100%\n"
              "done\n");
}

TEST(ConsoleOutput, MessageDuringTheBarStartsOnAFreshLine) {
    SCapturedOutput captured(true);
    captured.output.Progress("Transferring.. 7%");
    // The open bar gets its line feed on stdout before the message goes to stderr. The next
    // percentage then starts a bar of its own. Both 7% and 8% fill two cells, as 2.1 and 2.4 are
    // rounded down.
    captured.output.Error("Update Error: Data transfer error!");
    captured.output.Progress("Transferring.. 8%");
    EXPECT_EQ(captured.Out(),
              "\rTransferring.. [##----------------------------]   7%\n"
              "\rTransferring.. [##----------------------------]   8%");
    EXPECT_EQ(captured.Err(), "Update Error: Data transfer error!\n");
}

TEST(ConsoleOutput, MessagesKeepTheirCharactersInUtf8) {
    SCapturedOutput captured(false);
    captured.output.Error("Data frame error！~");
    captured.output.Error("接收擦除Flash完成返回信息超时!");
    // The expected text is spelled in bytes, so a source file read in the wrong encoding fails
    // here instead of agreeing with itself. The literal is split before "Flash" because a hex
    // escape takes every hex digit that follows, and F is one.
    EXPECT_EQ(captured.Err(), std::string("Data frame error\xEF\xBC\x81~\n"
                                          "\xE6\x8E\xA5\xE6\x94\xB6\xE6\x93\xA6\xE9\x99\xA4"
                                          "Flash\xE5\xAE\x8C\xE6\x88\x90\xE8\xBF\x94\xE5\x9B\x9E"
                                          "\xE4\xBF\xA1\xE6\x81\xAF\xE8\xB6\x85\xE6\x97\xB6!\n"));
}

struct SPercentCase {
    const char* pField;
    // Empty when the field holds no percentage, which differs from 0.
    std::optional<int> nPercent;
};

TEST(ProgressBar, ReadsThePercentageAtTheEndOfTheField) {
    // Values above 100 come back as they are; limiting the bar is left to the drawing. A sign, a
    // letter or nothing at all in place of the number makes the field one without a percentage.
    const SPercentCase cases[] = {
        {"Transferring.. 42%", 42},
        {"Transferring.. 0%", 0},
        {"Transferring.. 100%", 100},
        {"Transferring.. 101%", 101},
        {"42%", 42},
        {"Transferring..", std::nullopt},
        {" ", std::nullopt},
        {"%", std::nullopt},
        {"Transferring.. -5%", std::nullopt},
        {"Transferring.. x%", std::nullopt},
    };
    for (const SPercentCase& c : cases) {
        SCOPED_TRACE(c.pField);
        EXPECT_EQ(ProgressPercent(c.pField), c.nPercent);
    }
}

TEST(ProgressBar, FullBarPastOneHundredAndTheFieldAsItIsWithoutAPercentage) {
    // The number is shown as given while the bar stops at thirty cells. In the next case 3% of
    // thirty is 0.9, which fills no cell.
    EXPECT_EQ(ProgressBarLine("Transferring.. 120%", {}, kFallbackTerminalColumns),
              "Transferring.. [##############################] 120%");
    EXPECT_EQ(ProgressBarLine("転送中 3%", {}, kFallbackTerminalColumns),
              "転送中 [------------------------------]   3%");
    EXPECT_EQ(ProgressBarLine("Transferring..", {}, kFallbackTerminalColumns), "Transferring..");
}

// One terminal width, the field text and the line expected for them, which may take at most
// nColumns - 1 columns.
struct SWidthCase {
    int nColumns;
    const char* pField;
    const char* pLine;
};

// The line stays clear of the terminal's last column: the bar shrinks to ten, then the text
// before it goes, then the rate, then the bar (down to five), and the percentage is left.
TEST(ProgressBar, FitsTheTerminalsWidth) {
    // Takes 21 columns. With 15 for the text and its blank, 32 for the full bar and 5 for the
    // percentage, the whole line needs 73, hence a terminal of 74.
    const std::string strTail = "  1920 B/s, 0:06 left";
    // At 54 columns the bar is down to ten cells: 15 + 12 + 5 + 21 = 53. At 53 the text goes and
    // the bar grows back to 24. At 38 the rate goes too, which makes room for all thirty cells. At
    // 12 even five cells no longer fit beside the percentage.
    const SWidthCase cases[] = {
        {200, "Transferring.. 42%",
         "Transferring.. [############------------------]  42%  1920 B/s, 0:06 left"},
        {74, "Transferring.. 42%",
         "Transferring.. [############------------------]  42%  1920 B/s, 0:06 left"},
        {73, "Transferring.. 42%",
         "Transferring.. [############-----------------]  42%  1920 B/s, 0:06 left"},
        {60, "Transferring.. 42%", "Transferring.. [######----------]  42%  1920 B/s, 0:06 left"},
        {54, "Transferring.. 42%", "Transferring.. [####------]  42%  1920 B/s, 0:06 left"},
        {53, "Transferring.. 42%", "[##########--------------]  42%  1920 B/s, 0:06 left"},
        {39, "Transferring.. 42%", "[####------]  42%  1920 B/s, 0:06 left"},
        {38, "Transferring.. 42%", "[############------------------]  42%"},
        {20, "Transferring.. 42%", "[#####-------]  42%"},
        {13, "Transferring.. 42%", "[##---]  42%"},
        {12, "Transferring.. 42%", " 42%"},
        {5, "Transferring.. 42%", " 42%"},
        {5, "Transferring.. 100%", "100%"},
        {4, "Transferring.. 42%", "42%"},
        {3, "Transferring.. 42%", ""},
        {1, "Transferring.. 42%", ""},
        {0, "Transferring.. 42%", ""},
        // Each of these characters takes two columns.
        {66, "転送中 42%", "転送中 [############------------------]  42%  1920 B/s, 0:06 left"},
        {65, "転送中 42%", "転送中 [############-----------------]  42%  1920 B/s, 0:06 left"},
        {10, "Transferring..", "Transferr"},
        {10, "転送中です", "転送中で"},
        {0, "Transferring..", ""},
    };
    // The rows with wide characters show that columns are counted, not bytes or characters: nine
    // free columns hold four of them, eight columns wide, and a fifth is left out whole.
    for (const SWidthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.nColumns) + " columns, " + c.pField);
        EXPECT_EQ(ProgressBarLine(c.pField, strTail, c.nColumns), c.pLine);
    }
}

}  // namespace

namespace {

// Once the bytes to send are known, the bar carries the rate and the time left while bytes are to
// go; the last bar, shorter, clears the line first so that nothing of the longer one stays.
TEST(ConsoleOutput, TerminalBarTellsRateAndTimeLeftUntilTheEnd) {
    SCapturedOutput captured(true);
    captured.output.SetTransferTotal(19200);
    captured.output.Progress("Transferring.. 10%");
    // Lets measurable time pass between the two percentages.
    PauseMs(20);
    captured.output.Progress("Transferring.. 50%");
    captured.output.Progress("Transferring.. 100%");
    captured.output.Progress("");
    const std::vector<std::string> redraws = Redraws(captured.Out());
    // The empty part before the first carriage return, then three bars; the closing empty text
    // adds no redraw.
    ASSERT_EQ(redraws.size(), 4u) << captured.Out();
    EXPECT_EQ(redraws[0], "");
    // The first percentage has no earlier one to measure against, so it carries no rate.
    EXPECT_EQ(redraws[1], "Transferring.. [###---------------------------]  10%");
    // The erase sequence belongs to the next bar but is written before that bar's carriage return,
    // so the cut leaves it at the end of this part.
    EXPECT_TRUE(HasShape(redraws[2],
                         "Transferring.. [###############---------------]  50%  @ B/s, @:$$ left"
                         "\x1b[2K"))
        << redraws[2];
    EXPECT_EQ(redraws[3], "Transferring.. [##############################] 100%\n");
}

// A device faster than a millisecond a percent still shows its rate from the second percentage on.
TEST(ConsoleOutput, TerminalBarTellsTheRateFromTheSecondPercentageOn) {
    SCapturedOutput captured(true);
    captured.output.SetTransferTotal(19200);
    captured.output.Progress("Transferring.. 10%");
    // Follows without a pause, so the measured time may be close to zero.
    captured.output.Progress("Transferring.. 11%");
    const std::vector<std::string> redraws = Redraws(captured.Out());
    ASSERT_EQ(redraws.size(), 3u) << captured.Out();
    EXPECT_EQ(redraws[1], "Transferring.. [###---------------------------]  10%");
    // The dashes are matched in any number, since a rate with many digits can shrink the bar.
    EXPECT_TRUE(HasShape(redraws[2], "Transferring.. [###~]  11%  @ B/s, @:$$ left")) << redraws[2];
}

// The width is asked at each redraw: a resized terminal gets the bar fitted anew, on a cleared
// line, as the longer bar may have wrapped.
TEST(ConsoleOutput, TerminalBarFollowsAResizeOnAClearedLine) {
    int nColumns = 80;
    // Captures the variable by reference, so each redraw sees the width set just before it.
    SCapturedOutput captured(true, [&nColumns] { return std::optional<int>(nColumns); });
    captured.output.Progress("Transferring.. 10%");
    nColumns = 20;
    captured.output.Progress("Transferring.. 20%");
    nColumns = 40;
    captured.output.Progress("Transferring.. 30%");
    captured.output.Progress("Transferring.. 40%");
    // At 20 columns the text is dropped and 19 - 7 leaves twelve cells; at 40 the text is back
    // with seventeen. The last bar has an unchanged width and the same length, so no erase comes
    // before it.
    EXPECT_EQ(captured.Out(),
              "\rTransferring.. [###---------------------------]  10%"
              "\x1b[2K\r[##----------]  20%"
              "\x1b[2K\rTransferring.. [#####------------]  30%"
              "\rTransferring.. [######-----------]  40%");
}

TEST(ConsoleOutput, TerminalThatTellsNoWidthGetsEightyColumns) {
    // No answer and an answer of 0 are treated alike. The zero has to be replaced before the line
    // is built, as ProgressBarLine returns an empty line for a width of 0.
    for (const std::optional<int> nTold : {std::optional<int>(), std::optional<int>(0)}) {
        SCapturedOutput captured(true, [nTold] { return nTold; });
        captured.output.Progress("Transferring.. 50%");
        EXPECT_EQ(captured.Out(), "\rTransferring.. [###############---------------]  50%");
    }
}

TEST(ConsoleOutput, PipeLinesStayPlainWithTheTotalKnown) {
    SCapturedOutput captured(false);
    captured.output.SetTransferTotal(19200);
    captured.output.Progress("Transferring.. 10%");
    // Gives a rate time to become measurable, so its absence from the lines is due to the pipe.
    PauseMs(5);
    captured.output.Progress("Transferring.. 50%");
    EXPECT_EQ(captured.Out(), "Transferring.. 10%\nTransferring.. 50%\n");
}

}  // namespace
