// The runtime library's exceptions and string helpers.
#pragma once

#include <exception>
#include <string>

#include "platform/System.h"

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

// Replaces the first occurrence of `from` in `s` by `to`, case-sensitively.
AnsiString StringReplaceFirst(const AnsiString& s, const AnsiString& from, const AnsiString& to);

// Turns every lone CR and every lone LF into a CR LF pair; a CR LF pair stays one pair.
AnsiString AdjustLineBreaks(const AnsiString& s);
