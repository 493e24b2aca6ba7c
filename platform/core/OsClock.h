// The clocks: the instant Now reads, its local wall-clock reading from the system, and the
// machine's uptime, which measures what passed between two moments.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

#include "platform/core/Seam.h"

// Gives the current instant; Now turns it into local time in the time zone of the process.
using TClock = std::function<std::chrono::system_clock::time_point()>;
// The clock Now reads; none: the system's.
TSeam<TClock>& ClockSeam();

// Gives the time the machine has run since it started, its sleep included. Nobody sets it, so
// it never jumps as the wall clock does when it is set or synchronised: what passed between two
// readings is what passed, asleep or awake.
using TUptimeClock = std::function<std::chrono::milliseconds()>;
// The uptime clock Uptime reads; none: the system's.
TSeam<TUptimeClock>& UptimeSeam();

namespace backend {

// The calendar fields (as std::tm has them) of `instant`, whole seconds since 1970 UTC, in the
// time zone of the process (summer time included).
std::tm LocalCalendarTime(std::time_t instant);

// The system's uptime clock (TUptimeClock): CLOCK_BOOTTIME on Linux, GetTickCount64 on Windows.
// Not std::chrono::steady_clock, which on Linux stands still while the machine sleeps.
std::chrono::milliseconds SystemUptime();

}  // namespace backend
