// Local time from the C library and the process's time zone (TZ); the uptime from the kernel's
// boot-time clock.
#include "platform/core/OsClock.h"

#include <time.h>

namespace backend {

std::tm LocalCalendarTime(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return local;
}

std::chrono::milliseconds SystemUptime() {
    // CLOCK_BOOTTIME goes on while the machine is suspended; CLOCK_MONOTONIC does not.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace backend
