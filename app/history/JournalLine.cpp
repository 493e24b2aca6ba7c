// One line of the journal, read strictly: a line that is not exactly what the journal's writer
// makes is skipped, so that a damaged line never becomes a wrong figure.
#include "app/history/JournalLine.h"

#include "app/history/JournalColumns.h"
#include "platform/core/LocalTime.h"

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t n, int& value) {
    // Reads exactly n characters from `at`, which the caller must keep inside the text. Any
    // non-digit fails the read.
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool IsLeapYear(int year) {
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1 to 12; ReadJournalTime checks that before calling.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Splits `line` into exactly the journal's fields, quoted ones per RFC 4180 into `unquoted`.
bool SplitFields(std::string_view line, std::string_view* fields, std::string* unquoted) {
    std::size_t at = 0;
    for (int i = 0; i < JournalColumnCount; ++i) {
        // A quoted field runs to its closing quote, with "" standing for one quote. Its text is
        // built in unquoted[i] and fields[i] views it, so that storage must outlive the fields.
        if (at < line.size() && line[at] == '"') {
            std::string& text = unquoted[i];
            text.clear();
            ++at;
            for (;;) {
                const std::size_t quote = line.find('"', at);
                // A quote that is never closed refuses the line.
                if (quote == std::string_view::npos) return false;
                text.append(line.substr(at, quote - at));
                at = quote + 1;
                if (at < line.size() && line[at] == '"') {
                    text += '"';
                    ++at;
                    continue;
                }
                break;
            }
            fields[i] = text;
        } else {
            std::size_t end = line.find(',', at);
            if (end == std::string_view::npos) end = line.size();
            fields[i] = line.substr(at, end - at);
            // A bare quote inside an unquoted field refuses the line.
            if (fields[i].find('"') != std::string_view::npos) return false;
            at = end;
        }
        const bool last = i == JournalColumnCount - 1;
        // The last field must end the line, so a line with more columns is refused. After a
        // closing quote, only a comma or the line's end may follow, which refuses "ab"c.
        if (last) return at == line.size();
        if (at >= line.size() || line[at] != ',') return false;
        ++at;
    }
    return false;
}
}  // namespace

bool ReadJournalTime(std::string_view text, std::int64_t& instant) {
    int year, month, day, hour, minute, second;
    // Accepts only YYYY-MM-DDTHH:MM:SS followed by Z, 20 characters, or by ±HH:MM, 25 characters.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return false;
    // A second of 60 is refused, as are days past the month's end, such as February 29 of a year
    // that is not a leap year.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    int offset = 0;
    if (text.size() == 20 && text[19] == 'Z') {
        offset = 0;
    } else if (text.size() == 25 && (text[19] == '+' || text[19] == '-') && text[22] == ':') {
        int offsetHours, offsetMinutes;
        if (!Digits(text, 20, 2, offsetHours) || !Digits(text, 23, 2, offsetMinutes) ||
            offsetHours > 23 || offsetMinutes > 59)
            return false;
        // For example +02:00 gives 7200. Subtracting it below turns 12:00+02:00 into 10:00 UTC.
        offset = (offsetHours * 60 + offsetMinutes) * 60 * (text[19] == '-' ? -1 : 1);
    } else {
        return false;
    }
    instant = CivilSeconds(year, month, day, hour * 3600 + minute * 60 + second) - offset;
    return true;
}

bool IsText(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            // Tab, CR and LF are the only ASCII control characters allowed; DEL is refused.
            if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return false;
            ++p;
            continue;
        }
        // The shortest form only, no surrogates, nothing past U+10FFFF.
        int more;
        unsigned int lowest;
        unsigned int code;
        if ((c & 0xE0) == 0xC0) {
            more = 1, lowest = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, lowest = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, lowest = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs more+1 bytes counting the lead byte; fewer left means it is
        // truncated.
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // An overlong form, such as C0 80 decoding to 0, is below `lowest` and refused.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += more + 1;
    }
    return true;
}

TLineKind TJournalLineReader::Skip(TSkipReason reason) {
    reason_ = reason;
    return TLineKind::Skipped;
}

TLineKind TJournalLineReader::Read(std::string_view line) {
    if (!IsText(line)) return Skip(TSkipReason::NotText);
    // The version first: a newer writer may have changed everything after it.
    const std::size_t comma = line.find(',');
    const std::string_view version = line.substr(0, comma);
    // A header line, of this version or a newer one that may have more columns.
    if (version == "version") return TLineKind::Header;
    // At most nine digits, so Digits cannot overflow an int.
    if (version.empty() || version.size() > 9) return Skip(TSkipReason::Unreadable);
    int number = 0;
    if (!Digits(version, 0, version.size(), number)) return Skip(TSkipReason::Unreadable);
    if (number > JournalVersion) return Skip(TSkipReason::NewerVersion);
    // An older version, such as 0, is unreadable rather than newer.
    if (number < JournalVersion) return Skip(TSkipReason::Unreadable);

    std::string_view fields[JournalColumnCount];
    // The quoted fields' text lives in unquoted_, a member, so the views stay valid while the
    // record is built.
    if (!SplitFields(line, fields, unquoted_)) return Skip(TSkipReason::Unreadable);
    TJournalRecord record;
    if (!ReadJournalTime(fields[TimeColumn], record.Time)) return Skip(TSkipReason::Unreadable);
    record.Router = fields[RouterColumn];
    record.Process = fields[ProcessColumn];
    if (record.Router.empty() || record.Process.empty()) return Skip(TSkipReason::Unreadable);

    const std::string_view event = fields[EventColumn];
    bool needsState = true;
    if (event == "state") {
        record.Event = TJournalEvent::State;
    } else if (event == "beat") {
        record.Event = TJournalEvent::Beat;
    } else if (event == "gap") {
        record.Event = TJournalEvent::Gap;
        // A gap's detail field holds the time the gap began, which must not be later than the
        // line's own time.
        if (!ReadJournalTime(fields[DetailColumn], record.GapFrom) || record.GapFrom > record.Time)
            return Skip(TSkipReason::Unreadable);
    } else if (event == "start") {
        record.Event = TJournalEvent::Start;
        needsState = false;
    } else if (event == "end") {
        record.Event = TJournalEvent::End;
        needsState = false;
    } else {
        return Skip(TSkipReason::Unreadable);
    }
    const std::string_view state = fields[StateColumn];
    if (needsState) {
        // The state must be exactly one digit from 0 to 2.
        if (state.size() != 1 || state[0] < '0' || state[0] > '2')
            return Skip(TSkipReason::Unreadable);
        record.State = static_cast<std::int8_t>(state[0] - '0');
    }
    // Kept for Record(). It is replaced only by a line that reads fully, while Reason() describes
    // the latest skip.
    record_ = record;
    return TLineKind::Record;
}
