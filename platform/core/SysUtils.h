// The runtime library: exceptions, string helpers, Format, dates and times, file names.
#pragma once

#include <chrono>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/System.h"

// The platform's base exception. A std::exception raised by the standard library counts as one
// of the platform's own errors too; see IsPlatformException.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// Raised when writing or closing a text file fails.
class EInOutError : public Exception {
  public:
    EInOutError(std::string message, int errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    int ErrorCode;
};

// Raised by Format for a pattern that does not fit its arguments and by the date encoders for
// a date or time that does not exist.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// Raised when a floating-point value does not fit where it goes (Trunc).
class EInvalidOp : public Exception {
  public:
    using Exception::Exception;
};

// Replaces the first occurrence of `from` in `s` by `to`, case-sensitively.
AnsiString StringReplaceFirst(const AnsiString& s, const AnsiString& from, const AnsiString& to);

// Turns every lone CR and every lone LF into a CR LF pair; a CR LF pair stays one pair.
AnsiString AdjustLineBreaks(const AnsiString& s);

// One argument of Format: text for "%s", a whole number for "%d".
class TVarRec {
  public:
    TVarRec(const char* s) : value_(AnsiString(s)) {}
    TVarRec(AnsiString s) : value_(std::move(s)) {}
    TVarRec(Int64 i) : value_(i) {}
    TVarRec(Integer i) : value_(Int64{i}) {}
    const std::variant<AnsiString, Int64>& Value() const { return value_; }

  private:
    std::variant<AnsiString, Int64> value_;
};

// Fills "%s" and "%d" left to right from args; "%%" writes one "%". A specifier without a
// matching argument, of the wrong kind or not supported raises EConvertError.
AnsiString Format(const AnsiString& pattern, std::initializer_list<TVarRec> args);

// The separators that "/" and ":" in a FormatDateTime pattern stand for.
struct TFormatSettings {
    char DateSeparator = '/';
    char TimeSeparator = ':';
};

// Taken from the user's regional settings at start-up; tests may set it directly.
extern TFormatSettings FormatSettings;

// Writes value as the pattern says: d dd (day), m mm (month, never minutes), yy yyyy, h hh
// (hour 0-23), n nn (minutes), s ss, z zzz (milliseconds), "/" and ":" as the separators of
// FormatSettings, text in quotes and every other character as it is. Letters are not
// case-sensitive. The value is rounded to whole milliseconds; a negative value shows the date
// of its whole days and the time of its absolute value.
AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value);

// Raise EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

// The local wall-clock reading (summer time included) of the instant that the clock gives: the
// system's, or the one in ClockSeam (platform/core/OsClock.h).
TDateTime Now();

// The instant that Now reads: the system's clock, or the one in ClockSeam.
std::chrono::system_clock::time_point NowInstant();

// The local reading of `instant` to the second, with its offset from UTC at that instant, as
// ISO 8601 writes it: "2002-03-31T03:00:00+02:00". The offset says which side of a summer-time
// change a reading is on, and keeps readings taken in different time zones comparable.
AnsiString FormatIsoLocalTime(std::chrono::system_clock::time_point instant);

// The time the machine has run since it started, its sleep included: the system's uptime
// clock, or the one in UptimeSeam (platform/core/OsClock.h).
std::chrono::milliseconds Uptime();

// Makes name absolute against the current directory and resolves "." and ".." by the letters,
// without following links. An empty name stays empty.
AnsiString ExpandFileName(const AnsiString& name);

// The folder part of name, with its trailing "/"; empty when name has no folder.
AnsiString ExtractFilePath(const AnsiString& name);
