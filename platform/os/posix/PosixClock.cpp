// Local time from the C library and the process's time zone (TZ).
#include "platform/core/OsClock.h"

namespace backend {

std::tm LocalCalendarTime(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return local;
}

}  // namespace backend
