// Running programs meet by a hidden window each, titled with the key of the log they keep, and
// a start asks them with WM_COPYDATA. A named mutex keeps two starts from asking at once.
#pragma once

#include <functional>
#include <string>

#include "platform/core/System.h"

namespace win32 {
// Held while a start asks and, when nobody took it over, starts to listen.
class TRendezvousLock {
  public:
    TRendezvousLock();
    ~TRendezvousLock();
    TRendezvousLock(const TRendezvousLock&) = delete;
    TRendezvousLock& operator=(const TRendezvousLock&) = delete;

  private:
    void* mutex_;
    bool held_ = false;
};

// Asks every program listening under `key` (case does not matter) whether it takes over a start
// for `address`; true as soon as one does. A program that does not answer within a few seconds
// counts as a no.
bool AskListeners(const std::wstring& key, const std::string& address);

// Listens under `key` for as long as it lives; `answer` runs on the GUI thread, from the message
// loop.
class TRendezvousListener {
  public:
    TRendezvousListener(const std::wstring& key, std::function<bool(const std::string&)> answer);
    ~TRendezvousListener();
    TRendezvousListener(const TRendezvousListener&) = delete;
    TRendezvousListener& operator=(const TRendezvousListener&) = delete;

    // The window's work for a message it gets.
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    std::function<bool(const std::string&)> answer_;
    HWND wnd_;
};
}  // namespace win32
