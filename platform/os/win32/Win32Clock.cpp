// Local time by the machine's time zone, with the rules of the instant's own year; the uptime
// from the tick count.
#include "platform/core/OsClock.h"

#include <windows.h>

namespace {
// 100-nanosecond ticks from 1 January 1601 (a FILETIME) to 1 January 1970.
constexpr ULONGLONG unixEpochTicks = 116444736000000000ULL;
constexpr ULONGLONG ticksPerSecond = 10000000ULL;
}  // namespace

namespace backend {

std::tm LocalCalendarTime(std::time_t instant) {
    ULARGE_INTEGER ticks{};
    ticks.QuadPart = static_cast<ULONGLONG>(instant) * ticksPerSecond + unixEpochTicks;
    const FILETIME utcFile{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc{}, local{};
    if (!FileTimeToSystemTime(&utcFile, &utc)) return {};
    // The zone's rules of the instant's own year, so that an old instant gets the summer time
    // its year had, not this year's.
    TIME_ZONE_INFORMATION zone{};
    const bool known = GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone);
    if (!SystemTimeToTzSpecificLocalTime(known ? &zone : nullptr, &utc, &local)) local = utc;
    std::tm fields{};
    fields.tm_year = local.wYear - 1900;
    fields.tm_mon = local.wMonth - 1;
    fields.tm_mday = local.wDay;
    fields.tm_hour = local.wHour;
    fields.tm_min = local.wMinute;
    fields.tm_sec = local.wSecond;
    fields.tm_wday = local.wDayOfWeek;
    return fields;
}

std::chrono::milliseconds SystemUptime() {
    // The tick count goes on while the machine sleeps or hibernates (the "unbiased" interrupt
    // time does not).
    return std::chrono::milliseconds(GetTickCount64());
}

}  // namespace backend
