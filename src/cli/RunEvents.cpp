// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunEvents.h"

#include <algorithm>

#include "cli/CliTexts.h"
#include "cli/JsonLine.h"

namespace {

// Converts run events to JSON lines and back. EventLine writes one event with the fields its kind
// carries, and ParseEventLine reads such a line into the same struct. The end of a run goes
// through PutEnd both in its own event and in the summary's rows, so the two share their keys, and
// TakeEnd reads those keys again. A key changed here changes what is written and what is
// understood together.
constexpr const char* kEventKey = "event";
constexpr const char* kPortKey = "port";
constexpr const char* kTextKey = "text";
constexpr const char* kLocationKey = "location";
constexpr const char* kPercentKey = "percent";
constexpr const char* kResultKey = "result";
constexpr const char* kExitKey = "exit";
constexpr const char* kDurationKey = "duration";
constexpr const char* kVersionBeforeKey = "version_before";
constexpr const char* kVersionAfterKey = "version_after";
constexpr const char* kLastMessageKey = "message";
constexpr const char* kRunsKey = "runs";
// How many runs ended with each result word.
struct SResultCount {
    // Compared for equality with a run's result, so a run with another word is listed in the
    // summary but counted under none of the keys.
    std::string_view result;
    const char* pKey;
};
constexpr SResultCount kResultCounts[] = {{clitext::kResultSuccess, "succeeded"},
                                          {clitext::kResultFailure, "failed"},
                                          {clitext::kResultInterrupted, "interrupted"}};

constexpr double kMsPerSecond = 1000;

bool HasText(std::string_view event) {
    return event == runevent::kStatus || event == runevent::kVersion ||
           event == runevent::kProgress || event == runevent::kMessage;
}

// Leaves out the port, which both callers put into the object themselves. A field added here must
// also be read in TakeEnd, or it is lost on the way back.
void PutEnd(nlohmann::json& object, const SRunEnd& end) {
    object[kResultKey] = end.strResult;
    object[kExitKey] = end.nExit;
    object[kDurationKey] = JsonNumber(end.dSeconds);
    object[kVersionBeforeKey] = TextOrNull(end.strVersionBefore);
    object[kVersionAfterKey] = TextOrNull(end.strVersionAfter);
    object[kLastMessageKey] = TextOrNull(end.strMessage);
}

SRunEnd TakeEnd(const nlohmann::json& object, const std::string& strPort) {
    SRunEnd end;
    // Handed in by the caller, which has already read it from the event's own port key.
    end.strPort = strPort;
    end.strResult = JsonText(object, kResultKey);
    end.nExit = JsonInt(object, kExitKey);
    end.dSeconds = JsonDouble(object, kDurationKey);
    end.strVersionBefore = JsonText(object, kVersionBeforeKey);
    end.strVersionAfter = JsonText(object, kVersionAfterKey);
    end.strMessage = JsonText(object, kLastMessageKey);
    return end;
}

}  // namespace

std::string EventLine(const SRunEvent& event) {
    nlohmann::json object = nlohmann::json::object();
    object[kEventKey] = event.strEvent;
    object[kPortKey] = TextOrNull(event.strPort);
    // These kinds carry the text key even when the text is empty; the others leave it out whatever
    // strText holds.
    if (HasText(event.strEvent)) {
        object[kTextKey] = event.strText;
    }
    // Depends on the value being set, not on the kind of event, so 0 is written too.
    if (event.nPercent) {
        object[kPercentKey] = *event.nPercent;
    }
    if (event.strEvent == runevent::kAttached) {
        object[kLocationKey] = event.strLocation;
    }
    if (event.strEvent == runevent::kEnd) {
        PutEnd(object, event.end);
    }
    return JsonLine(object);
}

std::string SummaryLine(const std::vector<SRunEnd>& runs, int nExit) {
    nlohmann::json array = nlohmann::json::array();
    for (const SRunEnd& run : runs) {
        // The inner pair makes this an object with one key, not an array; PutEnd adds the rest.
        nlohmann::json object = {{kPortKey, run.strPort}};
        PutEnd(object, run);
        array.push_back(object);
    }
    // The port is null because the summary speaks for all runs, whose own ports stand in their
    // rows.
    nlohmann::json summary = {
        {kEventKey, runevent::kSummary}, {kPortKey, nullptr}, {kExitKey, nExit}, {kRunsKey, array}};
    for (const SResultCount& count : kResultCounts) {
        // Each key is written even when its count is 0: two successes and one failure give 2, 1
        // and 0.
        summary[count.pKey] = std::count_if(runs.begin(), runs.end(), [&](const SRunEnd& run) {
            return run.strResult == count.result;
        });
    }
    return JsonLine(summary);
}

std::optional<SRunEvent> ParseEventLine(std::string_view line) {
    // With exceptions turned off, malformed input gives a discarded value, which is no object and
    // so is refused by the next check.
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    // The order matters: looking up a missing key in a const object is undefined, so contains()
    // must come first.
    if (!object.is_object() || !object.contains(kEventKey) || !object[kEventKey].is_string()) {
        return std::nullopt;
    }
    SRunEvent event;
    event.strEvent = JsonText(object, kEventKey);
    event.strPort = JsonText(object, kPortKey);
    event.strText = JsonText(object, kTextKey);
    event.strLocation = JsonText(object, kLocationKey);
    // Without a numeric percentage the optional stays empty, which keeps "none" apart from 0.
    if (object.contains(kPercentKey) && object[kPercentKey].is_number()) {
        event.nPercent = JsonInt(object, kPercentKey);
    }
    // Other kinds keep a default end; a summary's exit and runs are not read back.
    if (event.strEvent == runevent::kEnd) {
        event.end = TakeEnd(object, event.strPort);
    }
    return event;
}

double RoundedSeconds(int64_t nMs) {
    // Whole milliseconds give at most three decimals without a rounding step: 1234 becomes 1.234.
    return double(nMs) / kMsPerSecond;
}
