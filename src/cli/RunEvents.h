// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON Lines that --json writes: one object a line, each with "event" and "port". A run on
// several devices is the same protocol: each device's process writes these, the parent reads them.
namespace runevent {
inline constexpr std::string_view kAttached = "attached";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kProgress = "progress";
inline constexpr std::string_view kMessage = "message";
inline constexpr std::string_view kEnd = "end";
inline constexpr std::string_view kSummary = "summary";
// check --json: the whole result, the only line.
inline constexpr std::string_view kCheck = "check";
// list --json: one present device a line.
inline constexpr std::string_view kDevice = "device";
}  // namespace runevent

// How a run ended, as "end" tells it; also one row of the table of several devices.
struct SRunEnd {
    std::string strPort;
    // One of the result words of CliTexts.
    std::string strResult;
    int nExit = 0;
    double dSeconds = 0;
    std::string strVersionBefore;
    std::string strVersionAfter;
    // The run's last message, empty when it had none.
    std::string strMessage;
};

struct SRunEvent {
    std::string strEvent;
    std::string strPort;
    // The text of status, version, progress and message.
    std::string strText;
    std::string strLocation;
    std::optional<int> nPercent;
    SRunEnd end;
};

// One line, with its line feed.
std::string EventLine(const SRunEvent& event);
// The last event of a run on several devices: the exit status, the runs' end in the order of
// their ports, and how many ended which way.
std::string SummaryLine(const std::vector<SRunEnd>& runs, int nExit);
// The line feed already taken off; none for a line that is no event.
std::optional<SRunEvent> ParseEventLine(std::string_view line);

// Seconds to the millisecond, as the JSON and the table show them.
double RoundedSeconds(int64_t nMs);
