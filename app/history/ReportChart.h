// The report as an SVG picture that a browser opens by itself (no script, no reference to
// anything outside it): per router one row per day, the day's hours across, connected,
// disconnected, unknown and not watched in four colours, a legend, and each day's availability
// at the row's end. Each pixel of a row shows the state of its share of the day; one that holds
// any outage shows the outage, and one that holds any watched time is never shown as not
// watched.
#pragma once

#include <string>
#include <string_view>

#include "app/history/Report.h"

std::string ReportChart(const THistoryReport& report);

// `text` fit for an SVG's text and attributes: the markup characters as references, the
// characters XML does not allow as U+FFFD.
std::string XmlEscaped(std::string_view text);
