// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunLog.h"

#include <cstdio>

#include "cli/CliTexts.h"
#include "cli/JsonLine.h"
#include "cli/UpdateFile.h"
#include "platform/Clock.h"
#include "platform/StopRequest.h"

namespace {

// Between two tries for the lock: a Ctrl+C is seen within this.
constexpr uint32_t kLockRetryPauseMs = 10;

// The civil date of a day counted from 1970-01-01, in the proleptic Gregorian calendar.
struct SCivilDate {
    int64_t nYear;
    unsigned nMonth;
    unsigned nDay;
};

SCivilDate CivilFromDays(int64_t nDays) {
    constexpr int64_t kDaysPerEra = 146097;
    nDays += 719468;
    const int64_t nEra = (nDays >= 0 ? nDays : nDays - (kDaysPerEra - 1)) / kDaysPerEra;
    const auto nDayOfEra = static_cast<unsigned>(nDays - nEra * kDaysPerEra);
    const unsigned nYearOfEra =
        (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    const unsigned nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    const unsigned nMonthIndex = (5 * nDayOfYear + 2) / 153;
    const unsigned nDay = nDayOfYear - (153 * nMonthIndex + 2) / 5 + 1;
    const unsigned nMonth = nMonthIndex < 10 ? nMonthIndex + 3 : nMonthIndex - 9;
    const int64_t nYear = int64_t(nYearOfEra) + nEra * 400 + (nMonth <= 2 ? 1 : 0);
    return {nYear, nMonth, nDay};
}

}  // namespace

std::string UtcTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const int64_t nMs = duration_cast<milliseconds>(time.time_since_epoch()).count();
    constexpr int64_t kMsPerDay = 86400000;
    const int64_t nDays = (nMs >= 0 ? nMs : nMs - (kMsPerDay - 1)) / kMsPerDay;
    const int64_t nMsOfDay = nMs - nDays * kMsPerDay;
    const SCivilDate date = CivilFromDays(nDays);
    char achText[96];
    std::snprintf(
        achText, sizeof achText, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
        static_cast<long long>(date.nYear), date.nMonth, date.nDay,
        static_cast<long long>(nMsOfDay / 3600000), static_cast<long long>(nMsOfDay / 60000 % 60),
        static_cast<long long>(nMsOfDay / 1000 % 60), static_cast<long long>(nMsOfDay % 1000));
    return achText;
}

std::string RunLogLine(const SRunRecord& record) {
    const nlohmann::json object{
        {"time", UtcTimeText(record.time)},
        {"port", TextOrNull(record.strPort)},
        {"location", record.strLocation},
        {"family", record.strFamily},
        {"file", record.strFile},
        {"sha256", TextOrNull(record.strSha256)},
        {"version_before", TextOrNull(record.strVersionBefore)},
        {"version_after", TextOrNull(record.strVersionAfter)},
        {"result", record.strResult},
        {"duration", JsonNumber(record.dSeconds)},
    };
    return JsonLine(object);
}

bool CRunLog::Open(const std::string& strName) {
    if (!m_file.Open(strName)) {
        m_strReason = FileFailureText(m_file.Failure());
        return false;
    }
    return true;
}

bool CRunLog::KeepApartFrom(const CUpdateFile& file) {
    if (!AreOneFile(m_file.Identity(), file.Identity())) {
        return true;
    }
    m_file.Close();
    m_strReason = clitext::kLogIsTheUpdateFile;
    return false;
}

// Tried without blocking, so that a Ctrl+C is seen while another program holds the lock.
CRunLog::ELock CRunLog::TakeLock(int nInterruptsBefore) {
    const uint32_t nStartMs = TickCountMs();
    for (;;) {
        switch (m_file.TryLock()) {
            case ELogLock::Taken:
                return ELock::Taken;
            case ELogLock::Failed:
                return ELock::Failed;
            case ELogLock::HeldElsewhere:
                break;
        }
        if (StopRequestCount() > nInterruptsBefore) {
            return ELock::Interrupted;
        }
        if (TickCountMs() - nStartMs >= uint32_t(kLogLockWaitMs)) {
            return ELock::Held;
        }
        SleepMs(kLockRetryPauseMs);
    }
}

ELogAppend CRunLog::Append(const SRunRecord& record, int nInterruptsBefore) {
    if (!m_file.IsOpen()) {
        return ELogAppend::Failed;
    }
    switch (TakeLock(nInterruptsBefore)) {
        case ELock::Taken:
            break;
        case ELock::Held:
            m_strReason = clitext::kLogLockHeld;
            return ELogAppend::Failed;
        case ELock::Interrupted:
            m_strReason = clitext::kLogLockInterrupted;
            return ELogAppend::Interrupted;
        case ELock::Failed:
            m_strReason = FileFailureText(m_file.Failure());
            return ELogAppend::Failed;
    }
    const bool bWritten = WriteLine(RunLogLine(record), false);
    m_file.Unlock();
    return bWritten ? ELogAppend::Written : ELogAppend::Failed;
}

bool CRunLog::AppendAtOnce(const SRunRecord& record) {
    return m_file.IsOpen() && WriteLine(RunLogLine(record), true);
}

// Only the first line when so asked: the last words of a run whose own record may be on its way.
bool CRunLog::WriteLine(const std::string& strLine, bool bFirstOnly) {
    const std::lock_guard lock(m_writing);
    if (bFirstOnly && m_bWritten) {
        return true;
    }
    m_bWritten = true;
    if (!m_file.AppendLine(strLine)) {
        m_strReason = FileFailureText(m_file.Failure());
        return false;
    }
    return true;
}
