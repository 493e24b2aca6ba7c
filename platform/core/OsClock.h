// The clock: the instant Now reads, and its local wall-clock reading from the system.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

#include "platform/core/Seam.h"

// Gives the current instant; Now turns it into local time in the time zone of the process.
using TClock = std::function<std::chrono::system_clock::time_point()>;
// The clock Now reads; none: the system's.
TSeam<TClock>& ClockSeam();

namespace backend {

// The calendar fields (as std::tm has them) of `instant`, whole seconds since 1970 UTC, in the
// time zone of the process (summer time included).
std::tm LocalCalendarTime(std::time_t instant);

}  // namespace backend
