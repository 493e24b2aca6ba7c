// The connection periods of the program's log (logfile.txt), one a line:
//   IP: ADDRESS dd/mm/yyyy hh:nn:ss - dd/mm/yyyy hh:nn:ss = Nd hh:nn:ss
// in Windows-1252, the times on the local wall clock with the separators of the user's regional
// settings of the day it was written. They are all that is known of the time before the journal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TLogPeriod {
    std::string Router;  // UTF-8
    std::int64_t From = 0;
    std::int64_t To = 0;
};

// One line of the log, or nothing for a line that is not a period's. A wall-clock time that came
// twice (the hour summer time gives back) is taken as its first.
std::optional<TLogPeriod> ReadLogLine(std::string_view line);
