// Running programs meet by a hidden window each, titled after the log they keep and the router
// they watch, and a start asks them with WM_COPYDATA (SendMessageTimeout, so a program that
// hangs never keeps a start waiting). Which program watches a router is settled by a named
// mutex per log and router, held for as long as it watches: a mutex cannot be silent, and one
// whose program died is abandoned, which makes it free.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace win32 {
// A named mutex of this session, owned by the thread that took it, until it goes.
class TNamedMutex {
  public:
    TNamedMutex() = default;
    // Waits up to `waitMs` for it.
    TNamedMutex(const std::wstring& name, unsigned long waitMs);
    ~TNamedMutex();
    TNamedMutex(TNamedMutex&& other) noexcept;
    TNamedMutex& operator=(TNamedMutex&& other) noexcept;
    TNamedMutex(const TNamedMutex&) = delete;

    bool Held() const { return held_; }
    // It could not even be made or opened: why, for the user. Empty otherwise.
    const std::string& Problem() const { return problem_; }

  private:
    void* handle_ = nullptr;
    bool held_ = false;
    std::string problem_;
};

enum class TReply {
    Shown,     // it showed its window
    Declined,  // it does not take the start over
    Silent,    // no answer in time (or it hangs)
};

// `text` in capitals, as Windows compares the names of files and windows.
std::wstring Upper(std::wstring text);

// The listening windows whose title begins with `prefix` (case does not matter).
std::vector<HWND> ListenersBeginningWith(const std::wstring& prefix);
// The listening window titled `title`, or null.
HWND FindListener(const std::wstring& title);
// The process of a window.
unsigned long ProcessOf(HWND wnd);
// Asks the window to take a start for `address` over, waiting up to `waitMs`.
TReply AskListener(HWND wnd, const std::string& address, unsigned long waitMs);

// Says `text` on the standard error when the program has one (a console, or a redirection), in
// a message box otherwise.
void TellUser(const std::string& text);

// Listens under its title for as long as it lives; `answer` runs on the GUI thread, from the
// message loop.
class TRendezvousListener {
  public:
    TRendezvousListener(const std::wstring& title, std::function<bool(const std::string&)> answer);
    ~TRendezvousListener();
    TRendezvousListener(const TRendezvousListener&) = delete;
    TRendezvousListener& operator=(const TRendezvousListener&) = delete;

    void Retitle(const std::wstring& title);
    HWND Window() const { return wnd_; }
    // The window's work for a message it gets.
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    std::function<bool(const std::string&)> answer_;
    HWND wnd_;
};
}  // namespace win32
