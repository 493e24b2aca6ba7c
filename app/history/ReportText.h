// The report as plain text: per router and per day the time watched, connected, disconnected
// and unknown, the availability, the drops and the longest outage, then the day's outages.
#pragma once

#include <cstdint>
#include <string>

#include "app/history/Report.h"

std::string ReportText(const THistoryReport& report);

// "H:MM:SS", the hours as many as there are.
std::string Duration(std::int64_t seconds);

// "YYYY-MM-DD".
std::string DateText(TLocalDate date);

// The connected share of the watched time, "99.93 %"; "-" when nothing was watched.
std::string Availability(const TDay& day);

// An outage's kind: "disconnected", "unknown", or both with the one that lasted longer first
// ("disconnected, unknown"; a tie puts disconnected first).
std::string OutageKind(const TOutage& outage);
