// Sets the process's time zone for the life of a scope, for tests whose clock readings are
// turned into local time; the zone before it comes back afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class TScopedTimeZone {
  public:
    explicit TScopedTimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) before_ = before;
        Set(zone);
    }
    ~TScopedTimeZone() { Set(before_ ? before_->c_str() : nullptr); }
    TScopedTimeZone(const TScopedTimeZone&) = delete;
    TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

  private:
    static void Set(const char* zone) {
        if (zone) {
            ::setenv("TZ", zone, 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();  // localtime_r reads the variable only here
    }
    std::optional<std::string> before_;
};
