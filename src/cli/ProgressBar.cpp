// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/CliTexts.h"
#include "cli/FillText.h"
#include "cli/TextColumns.h"

namespace {

// Turns a progress field's text into one terminal line with a bar, and the progress so far into a
// rate and a time left. ProgressPercent takes the number off the end of the text. ProgressBarLine
// then tries the layouts in turn, measuring in terminal columns what the text leaves for the bar,
// and falls back to the bare percentage. Nothing is kept between calls, so the caller supplies the
// starting percentage and the elapsed time for the rate.
constexpr char kDoneMark = '#';
constexpr char kToDoMark = '-';
constexpr int kPercentFieldWidth = 3;
constexpr int kFullPercent = 100;
constexpr double kNsPerSecond = 1e9;
constexpr int64_t kSecondsPerMinute = 60;
// The brackets around the bar.
constexpr int kBarFrameColumns = 2;
constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Which parts a layout keeps, and the narrowest bar it accepts before the next layout is tried.
struct SBarLayout {
    bool bLabel;
    bool bTail;
    int nMinBarWidth;
};

// From the fullest line to the barest; the first that fits is drawn.
constexpr SBarLayout kLayouts[] = {{true, true, 10}, {false, true, 10}, {false, false, 5}};

std::string BarText(int nPercent, int nWidth) {
    // Rounds down, so the bar is full only from 100 on: 42 at width 30 gives 1260 / 100 = 12 done
    // marks and 18 to do. The clamp keeps both counts from going negative when the text claims
    // more than 100.
    const int nDone = std::clamp(nPercent, 0, kFullPercent) * nWidth / kFullPercent;
    return '[' + std::string(size_t(nDone), kDoneMark) +
           std::string(size_t(nWidth - nDone), kToDoMark) + ']';
}

std::string Trimmed(std::string_view text) {
    const size_t nFirst = text.find_first_not_of(kBlanks);
    if (nFirst == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(nFirst, text.find_last_not_of(kBlanks) - nFirst + 1));
}

// The percentage alone, in as much of the room as it can have.
std::string PercentOnly(const std::string& strPercent, int nRoom) {
    if (TextColumns(strPercent) <= nRoom) {
        return strPercent;
    }
    // Drops the alignment blanks to save columns: " 42%" needs four, "42%" three. With less room
    // than that the line is empty.
    const std::string strBare = Trimmed(strPercent);
    return TextColumns(strBare) <= nRoom ? strBare : std::string();
}

std::string RightAligned(const std::string& strText, int nWidth) {
    // Counts bytes, which equal columns here because the text is only digits. The fixed width
    // keeps the bar from shifting as 9 becomes 10.
    return std::string(size_t(std::max(0, nWidth - int(strText.size()))), ' ') + strText;
}

}  // namespace

bool IsBlankText(const std::string& strText) {
    return strText.find_first_not_of(kBlanks) == std::string::npos;
}

std::optional<int> ProgressPercent(const std::string& strField) {
    if (strField.empty() || strField.back() != '%') {
        return std::nullopt;
    }
    const size_t nBlank = strField.rfind(' ');
    const size_t nStart = nBlank == std::string::npos ? 0 : nBlank + 1;
    const std::string_view digits =
        std::string_view(strField).substr(nStart, strField.size() - 1 - nStart);
    // from_chars would accept a minus sign, so the first character must be a digit: "-5%" is no
    // percentage.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    int nPercent = 0;
    const auto [pEnd, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), nPercent);
    // Refuses a number too big for int and one with anything between it and the percent sign, such
    // as "4x%". Values above 100 pass.
    if (error != std::errc() || pEnd != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return nPercent;
}

std::string ProgressBarLine(const std::string& strField, const std::string& strTail, int nColumns) {
    const int nRoom = nColumns - 1;
    const auto nPercent = ProgressPercent(strField);
    if (!nPercent) {
        return CutToColumns(strField, std::max(nRoom, 0));
    }
    const size_t nBlank = strField.rfind(' ');
    // A text that is only "42%" has no blank and so gets an empty label.
    const std::string strLabel =
        Trimmed(std::string_view(strField).substr(0, nBlank == std::string::npos ? 0 : nBlank + 1));
    const std::string strPercent =
        RightAligned(std::to_string(*nPercent), kPercentFieldWidth) + '%';
    for (const SBarLayout& layout : kLayouts) {
        const std::string strHead =
            layout.bLabel && !strLabel.empty() ? strLabel + ' ' : std::string();
        const std::string strEnd = ' ' + strPercent + (layout.bTail ? strTail : std::string());
        // For "Transferring.. 42%" without a tail on 40 columns: 39 of room, less 15 for the
        // label, 5 for the percentage and 2 for the brackets, leaves a bar of 17. On 30 columns
        // only 7 would remain, under the minimum of 10, so the label goes and the bar gets 22.
        const int nBarWidth =
            std::min(kProgressBarWidth,
                     nRoom - TextColumns(strHead) - TextColumns(strEnd) - kBarFrameColumns);
        if (nBarWidth >= layout.nMinBarWidth) {
            return strHead + BarText(*nPercent, nBarWidth) + strEnd;
        }
    }
    return PercentOnly(strPercent, nRoom);
}

std::string ProgressRateText(uint64_t nTotalBytes, int nFirstPercent, int nPercent,
                             int64_t nElapsedNs) {
    // Keeps both divisors below from being zero or negative through the time or the percentage.
    if (nElapsedNs <= 0 || nPercent <= nFirstPercent || nPercent >= kFullPercent) {
        return {};
    }
    const double dBytesPerPercent = double(nTotalBytes) / kFullPercent;
    // With 6,000,000 bytes, going from 10 to 20 percent in 10 seconds is 600,000 bytes, or 60,000
    // a second. The 80 percent left then take 80 seconds, passed on as minutes "1" and seconds
    // "20".
    const double dRate =
        dBytesPerPercent * (nPercent - nFirstPercent) * kNsPerSecond / double(nElapsedNs);
    // A started second counts as a whole one, so the time left is not understated.
    const auto nSecondsLeft =
        static_cast<int64_t>(std::ceil(dBytesPerPercent * (kFullPercent - nPercent) / dRate));
    const int64_t nSeconds = nSecondsLeft % kSecondsPerMinute;
    return FillText(clitext::kProgressRate, {DecimalText(std::llround(dRate)),
                                             DecimalText(nSecondsLeft / kSecondsPerMinute),
                                             (nSeconds < 10 ? "0" : "") + DecimalText(nSeconds)});
}
