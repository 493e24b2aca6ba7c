// The report's text. Times are local; on a day whose UTC offset changes, each time carries its
// offset, since an hour of it may come twice.
#include "app/history/ReportText.h"

#include <cstdio>

namespace {
std::string Offset(std::int64_t seconds) {
    // The offset "+HH:MM" drops any seconds; -3600 gives "-01:00" and 19800 gives "+05:30".
    const char sign = seconds < 0 ? '-' : '+';
    if (seconds < 0) seconds = -seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60));
    return text;
}

// "H:MM:SS" (the hours at least `width` digits), written straight into `text`: a year's report
// has hundreds of thousands.
void AppendHours(std::string& text, std::int64_t seconds, int width) {
    char digits[32];
    char* const end = digits + sizeof digits;
    // The digits are written backwards from the buffer's end, seconds first, so no reversal is
    // needed.
    char* p = end;
    // Each round writes a two-digit field and its colon, then moves up one unit. A digit x/10%6 is
    // the tens of x%60, so 3725 gives ":05", then 62 minutes give ":02", leaving 1 hour:
    // "1:02:05".
    for (int i = 0; i < 2; ++i) {
        *--p = static_cast<char>('0' + seconds % 10);
        *--p = static_cast<char>('0' + seconds / 10 % 6);
        *--p = ':';
        seconds /= 60;
    }
    const char* const hours = p;
    do {
        *--p = static_cast<char>('0' + seconds % 10);
        seconds /= 10;
    } while (seconds > 0 || hours - p < width);
    text.append(p, end);
}

// The wall-clock time of `instant` within `day`, whose offset is `offset` unless it changes;
// the day's end is "24:00:00".
void AppendClockTime(std::string& text, std::int64_t instant, const TDay& day, bool withOffset,
                     std::int64_t offset) {
    // An outage that reaches the day's end prints as 24:00:00 rather than 00:00:00, with the
    // offset in force at that end.
    if (instant >= day.End) {
        text += "24:00:00";
        if (withOffset) text += Offset(WallClockOf(day.End) - day.End);
        return;
    }
    const std::int64_t reading = withOffset ? WallClockOf(instant) : instant + offset;
    // The double modulo keeps the time of day in 0..86399 for a negative reading; -60 gives 86340,
    // that is "23:59:00".
    AppendHours(text, ((reading % 86400) + 86400) % 86400, 2);
    if (withOffset) text += Offset(reading - instant);
}

std::string Plural(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string SkippedText(const TSkipped& skipped) {
    std::string parts;
    // Zero counts are left out and the rest are joined by ", ". Cut 1 and Unreadable 2 give "1 cut
    // line, 2 unreadable" inside "3 lines skipped".
    const auto add = [&](std::int64_t n, const std::string& what) {
        if (n == 0) return;
        if (!parts.empty()) parts += ", ";
        parts += what;
    };
    add(skipped.Cut, Plural(skipped.Cut, "cut line", "cut lines"));
    add(skipped.NewerVersion, std::to_string(skipped.NewerVersion) + " of a newer version");
    add(skipped.NotText, std::to_string(skipped.NotText) + " not text");
    add(skipped.Unreadable, std::to_string(skipped.Unreadable) + " unreadable");
    return "The journal: " + Plural(skipped.Total(), "line", "lines") +
           " skipped, that could not be read (" + parts + ").\n";
}

void AppendDay(std::string& text, const TDay& day) {
    const std::int64_t offset = WallClockOf(day.Start) - day.Start;
    // The offsets at the day's two ends differ only on a day whose UTC offset changes; then every
    // clock time of its outages carries its own offset.
    const bool offsetChanges = offset != WallClockOf(day.End) - day.End;
    char line[256];
    // The field widths line up with the header row written in ReportText, and a '*' after the date
    // marks a day that used the log.
    std::snprintf(line, sizeof line, "  %s%s %9s %10s %13s %9s %13s %6d %15s\n",
                  DateText(day.Date).c_str(), day.FromLog > 0 ? "*" : " ",
                  Duration(day.Watched()).c_str(), Duration(day.Connected).c_str(),
                  Duration(day.Disconnected).c_str(), Duration(day.Unknown).c_str(),
                  Availability(day).c_str(), day.Drops, Duration(day.LongestOutage()).c_str());
    text += line;
    for (const TOutage& outage : day.Outages) {
        text += "      outage ";
        AppendClockTime(text, outage.From, day, offsetChanges, offset);
        text += " - ";
        AppendClockTime(text, outage.To, day, offsetChanges, offset);
        text += "  ";
        AppendHours(text, outage.Length(), 1);
        text += "  ";
        text += OutageKind(outage);
        if (outage.BeganBefore) text += ", began the day before";
        if (outage.GoesOn) text += ", goes on into the next day";
        text += "\n";
    }
}
}  // namespace

std::string Duration(std::int64_t seconds) {
    std::string text;
    AppendHours(text, seconds, 1);
    return text;
}

std::string DateText(TLocalDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

std::string Availability(const TDay& day) {
    // "-" is returned when nothing was watched, so the division below never divides by zero.
    if (day.Watched() == 0) return "-";
    char text[16];
    // Connected 86340 of 86400 watched seconds gives "99.93 %".
    std::snprintf(text, sizeof text, "%.2f %%",
                  100.0 * static_cast<double>(day.Connected) / static_cast<double>(day.Watched()));
    return text;
}

std::string OutageKind(const TOutage& outage) {
    if (outage.Unknown == 0) return "disconnected";
    // Only when both kinds are present is the order chosen; disconnected 120 and unknown 300 give
    // "unknown, disconnected".
    if (outage.Disconnected == 0) return "unknown";
    return outage.Disconnected >= outage.Unknown ? "disconnected, unknown"
                                                 : "unknown, disconnected";
}

std::string ReportText(const THistoryReport& report) {
    // The offset shown is the one in force now, which may differ from that of days earlier in the
    // range.
    std::string text = "The connection's history, " + DateText(report.First) + " to " +
                       DateText(report.Last) + ", in days of local time (" +
                       Offset(WallClockOf(CurrentInstant()) - CurrentInstant()) + " now).\n";
    text += report.HasJournal ? "From " + report.JournalName
                              : "There is no journal (" + report.JournalName + ") yet";
    text += report.HasLog ? " and " + report.LogName + ".\n" : "; there is no log.\n";
    if (report.Journal.Total() > 0) text += SkippedText(report.Journal);
    if (report.LogSkipped > 0)
        text += "The log: " + Plural(report.LogSkipped, "line", "lines") +
                " skipped, that hold no connection period.\n";
    // With no router left, the text names the router that was asked for, if any, instead of
    // printing any tables.
    if (report.Routers.empty()) {
        text += report.OnlyRouter.empty()
                    ? "No router was watched in these days.\n"
                    : "The router " + report.OnlyRouter + " was not watched in these days.\n";
        return text;
    }
    // Made once in its size: a year's outages make megabytes of text.
    std::size_t lines = 0;
    for (const TRouterDays& router : report.Routers)
        for (const TDay& day : router.Days) lines += 1 + day.Outages.size();
    // The reserve counts about 100 bytes for each day row and each outage row, plus 1 KB for the
    // headers.
    text.reserve(text.size() + 100 * lines + 1024);
    bool fromLog = false;
    for (const TRouterDays& router : report.Routers) {
        text += "\nRouter " + router.Router + "\n";
        text +=
            "  Day           Watched  Connected  Disconnected   Unknown  Availability  "
            "Drops  Longest outage\n";
        for (const TDay& day : router.Days) {
            AppendDay(text, day);
            // One day read from the log anywhere in the report is enough for the footnote to be
            // added once at the end.
            fromLog = fromLog || day.FromLog > 0;
        }
    }
    if (fromLog)
        text +=
            "\n* Before the router's journal began, the log alone tells of it: its connection "
            "periods\n  count as connected time; the rest of such a day is not known and "
            "counts as not watched.\n";
    text +=
        "\nAn outage is watched time that is not connected; one that was disconnected and "
        "unknown\nnames both, the longer first. A drop is a change from connected to "
        "either.\n";
    return text;
}
