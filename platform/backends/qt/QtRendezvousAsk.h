// A start's question to a running program: over the Unix socket that program listens on, it
// asks that program to take the start for a router address over (any router, for an empty
// address) by showing its status window.
#pragma once

#include <string>

#include "platform/backends/qt/QtDeadline.h"

enum class TReply {
    Shown,     // it showed its window: the start has nothing more to do
    Declined,  // it does not take this start over, or it is another user's and was not asked
    Gone,      // nothing listens there any more
    Silent,    // no answer by the deadline
};

TReply Ask(const std::string& socketPath, const std::string& address, TDeadline& deadline);

// The question is the address and a NUL; a listener reads no more than this of it.
constexpr std::size_t MaxQuestion = 4096;
