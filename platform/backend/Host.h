// What a backend may ask of the application above it: its window and title, whether its end
// has begun, and the application's way with an error. The controls install the application
// object here (TApplication), so a backend sees no control.
#pragma once

#include <functional>

#include "platform/core/Seam.h"
#include "platform/core/System.h"

class THost {
  public:
    virtual ~THost() = default;
    // The application's own window, made on the first call.
    virtual HWND Handle() = 0;
    virtual AnsiString Title() = 0;
    // True once the program's end has begun.
    virtual bool Terminated() = 0;
    virtual void Terminate() = 0;
    // Runs `f` at a dispatch boundary: an exception it throws goes to the application, which
    // shows it, and never into the toolkit's loop.
    virtual void Dispatch(const std::function<void()>& f) = 0;
    // The RGB value of a colour, a system colour resolved.
    virtual Integer ColorToRGB(Integer color) = 0;
};

TSeam<THost*>& HostSeam();
// The installed host; throws when there is none.
THost& Host();
