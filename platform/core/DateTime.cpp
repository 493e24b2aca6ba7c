// Dates and times: FormatDateTime, the encoders and the clock behind Now.
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/OsClock.h"
#include "platform/core/OsLocale.h"
#include "platform/core/SysUtils.h"

namespace {
// 86,400,000 milliseconds, kept in Int64 so that multiplying a day count by it does not overflow
// int.
constexpr Int64 msPerDay = 24 * 60 * 60 * 1000;
// Day 0 of TDateTime, 30 December 1899, counted from 1 January 1970.
constexpr int unixEpochDay = 25569;

struct TDecoded {
    int year, month, day, hour, minute, second, millisecond;
};

TDecoded Decode(TDateTime value) {
    // Past about 2.7 million years the milliseconds no longer fit; no date gets there.
    if (!(std::fabs(value) < 1e9)) throw EConvertError("Invalid date/time value");
    // The magnitude is split so that days and milliseconds come out non-negative, and only the
    // days get the sign back. For -1.25, total is 108,000,000, days is -1 and ms is 21,600,000,
    // which reads as 06:00 on 29 December 1899.
    const Int64 total = std::llround(std::fabs(value) * static_cast<double>(msPerDay));
    const Int64 days = (value < 0 ? -1 : 1) * (total / msPerDay);
    Int64 ms = total % msPerDay;

    using namespace std::chrono;
    // The day count is shifted from TDateTime's day 0 to the epoch that sys_days counts from, so
    // day 25569 becomes 1 January 1970.
    const year_month_day date{sys_days{std::chrono::days{days - unixEpochDay}}};
    TDecoded d{};
    d.year = static_cast<int>(date.year());
    d.month = static_cast<int>(static_cast<unsigned>(date.month()));
    d.day = static_cast<int>(static_cast<unsigned>(date.day()));
    d.hour = static_cast<int>(ms / 3'600'000);
    ms %= 3'600'000;
    d.minute = static_cast<int>(ms / 60'000);
    ms %= 60'000;
    d.second = static_cast<int>(ms / 1000);
    d.millisecond = static_cast<int>(ms % 1000);
    return d;
}

AnsiString Digits(int value, int width) {
    AnsiString text = std::to_string(value);
    // This pads with leading zeros but never truncates: (7, 2) gives "07" and (123, 2) gives
    // "123".
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

TDateTime LocalTime(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    // floor keeps the leftover milliseconds non-negative even before 1970. The whole seconds go
    // through the local calendar, and the milliseconds come back through EncodeTime.
    const auto seconds = floor<std::chrono::seconds>(instant);
    const std::time_t whole = system_clock::to_time_t(seconds);
    const auto ms = duration_cast<milliseconds>(instant - seconds).count();
    const std::tm local = backend::LocalCalendarTime(whole);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
}
}  // namespace

// This is filled once at static initialization from the user's settings. FormatDateTime reads the
// separators from it on each call.
TFormatSettings FormatSettings = backend::UserFormatSettings();

AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value) {
    const TDecoded d = Decode(value);
    AnsiString result;
    std::size_t i = 0;
    // The length of the run of the letter at i, counting at most max letters.
    const auto run = [&](std::size_t max) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        std::size_t n = 0;
        while (i + n < pattern.size() && n < max &&
               std::tolower(static_cast<unsigned char>(pattern[i + n])) == letter)
            ++n;
        i += n;
        return static_cast<int>(n);
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'd':
                // The run length is the minimum width: "d" gives "5" and "dd" gives "05".
                result += Digits(d.day, run(2));
                break;
            // "m" always gives the month; minutes are written with "n".
            case 'm':
                result += Digits(d.month, run(2));
                break;
            case 'h':
                result += Digits(d.hour, run(2));
                break;
            case 'n':
                result += Digits(d.minute, run(2));
                break;
            case 's':
                result += Digits(d.second, run(2));
                break;
            case 'z':
                // "z" and "zz" both give the milliseconds unpadded; only "zzz" pads them to three
                // digits.
                result += Digits(d.millisecond, run(3) == 3 ? 3 : 1);
                break;
            case 'y':
                // One or two "y" give the last two digits and three or four give the full year, so
                // 2024 with "yy" is "24".
                result += run(4) <= 2 ? Digits(d.year % 100, 2) : Digits(d.year, 4);
                break;
            case '/':
                result += FormatSettings.DateSeparator;
                ++i;
                break;
            case ':':
                result += FormatSettings.TimeSeparator;
                ++i;
                break;
            case '"':
            case '\'': {
                // Quoted text is copied without its quotes, and an unclosed quote copies the rest
                // of the pattern literally.
                const auto end = pattern.find(c, i + 1);
                const auto stop = end == AnsiString::npos ? pattern.size() : end;
                result.append(pattern, i + 1, stop - i - 1);
                i = end == AnsiString::npos ? stop : stop + 1;
                break;
            }
            default:
                // Any other character, including letters with no meaning here, is copied as it
                // stands.
                result += c;
                ++i;
                break;
        }
    }
    return result;
}

TDateTime EncodeDate(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month(month),
                              std::chrono::day(day)};
    // Building a year_month_day does not validate it. The explicit checks hold the year to
    // 1..9999, and ok() rejects a month above 12 or a day past the month's end, such as 29
    // February 1900.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok())
        throw EConvertError("Invalid argument to date encode");
    // For example, 1 January 1970 is 0 days from the Unix epoch and gives 25569.
    return static_cast<TDateTime>(sys_days{date}.time_since_epoch().count() + unixEpochDay);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw EConvertError("Invalid argument to time encode");
    // For example, 18:00:00.000 is 64,800,000 ms, which divided by msPerDay gives 0.75.
    const Int64 ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<TDateTime>(ms) / static_cast<TDateTime>(msPerDay);
}

TSeam<TClock>& ClockSeam() {
    static TSeam<TClock> seam;
    return seam;
}

std::chrono::system_clock::time_point NowInstant() {
    const TClock& clock = ClockSeam().Get();
    // An empty seam falls back to the system clock. A clock set in the seam replaces it for Now
    // and for everything else built on NowInstant.
    return clock ? clock() : std::chrono::system_clock::now();
}

TDateTime Now() {
    return LocalTime(NowInstant());
}

AnsiString FormatIsoLocalTime(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const auto whole = floor<seconds>(instant);
    const std::tm local = backend::LocalCalendarTime(system_clock::to_time_t(whole));
    // The offset is what the local reading, taken as if it were UTC, is ahead of the instant.
    const sys_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const sys_seconds reading =
        day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
    // If the local reading is 14:00 for an instant of 12:00 UTC, the offset is 120 minutes and
    // prints as "+02:00".
    const auto offset = duration_cast<minutes>(reading - whole).count();
    // The sign is written on its own and hours and minutes come from the magnitude, so -330
    // minutes prints as "-05:30".
    const auto size = static_cast<Int64>(offset < 0 ? -offset : offset);
    return Digits(local.tm_year + 1900, 4) + "-" + Digits(local.tm_mon + 1, 2) + "-" +
           Digits(local.tm_mday, 2) + "T" + Digits(local.tm_hour, 2) + ":" +
           Digits(local.tm_min, 2) + ":" + Digits(local.tm_sec, 2) + (offset < 0 ? "-" : "+") +
           Digits(static_cast<int>(size / 60), 2) + ":" + Digits(static_cast<int>(size % 60), 2);
}

TSeam<TUptimeClock>& UptimeSeam() {
    static TSeam<TUptimeClock> seam;
    return seam;
}

std::chrono::milliseconds Uptime() {
    const TUptimeClock& clock = UptimeSeam().Get();
    // As with NowInstant, an empty seam means the system's uptime.
    return clock ? clock() : backend::SystemUptime();
}
