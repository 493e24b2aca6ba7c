// What the toolkit-free core asks of the operating system's clock: the local wall-clock reading
// of an instant, in the time zone of the process (summer time included).
#pragma once

#include <ctime>

namespace backend {

// The calendar fields (as std::tm has them) of `instant`, whole seconds since 1970 UTC.
std::tm LocalCalendarTime(std::time_t instant);

}  // namespace backend
