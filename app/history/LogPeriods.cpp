// The log's lines read back from their end, where their shape is fixed: the address before them
// is whatever the user typed.
#include "app/history/LogPeriods.h"

#include <tuple>

#include "platform/core/LocalTime.h"
#include "platform/core/Windows1252.h"

namespace {
// "dd/mm/yyyy hh:nn:ss" with any one-character separators, as an instant.
std::optional<std::int64_t> ReadLocalTime(std::string_view text) {
    int numbers[6];
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at >= text.size() || (text[at] >= '0' && text[at] <= '9')) return std::nullopt;
            ++at;
        }
        const std::size_t from = at;
        int value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - from < 4)
            value = value * 10 + (text[at++] - '0');
        if (at == from) return std::nullopt;
        numbers[i] = value;
    }
    if (at != text.size()) return std::nullopt;
    const auto [day, month, year, hour, minute, second] =
        std::make_tuple(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return LocalInstant({year, month, day}, hour * 3600 + minute * 60 + second);
}
}  // namespace

std::optional<TLogPeriod> ReadLogLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, 4) != "IP: ") return std::nullopt;
    // "... START - END = Nd hh:nn:ss": the length is the local clock's difference, which a
    // summer-time change makes wrong by an hour; the two times are read instead.
    const std::size_t equals = line.rfind(" = ");
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view times = line.substr(0, equals);
    const std::size_t dash = times.rfind(" - ");
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view end = times.substr(dash + 3);
    const std::string_view before = times.substr(0, dash);
    // The start's date and time are its last two words.
    const std::size_t timeSpace = before.rfind(' ');
    if (timeSpace == std::string_view::npos || timeSpace == 0) return std::nullopt;
    const std::size_t dateSpace = before.rfind(' ', timeSpace - 1);
    if (dateSpace == std::string_view::npos || dateSpace < 4) return std::nullopt;
    const std::optional<std::int64_t> from = ReadLocalTime(before.substr(dateSpace + 1));
    const std::optional<std::int64_t> to = ReadLocalTime(end);
    if (!from || !to || *to < *from) return std::nullopt;
    const std::string_view router = line.substr(4, dateSpace - 4);
    if (router.empty()) return std::nullopt;
    return TLogPeriod{Utf8FromWindows1252(router), *from, *to};
}
