// The program's own window classes: each is registered once, for the running program's module,
// on first use, and makes the hidden windows of its kind.
#pragma once

#include <windows.h>

namespace win32 {

class TWindowClass {
  public:
    // Registers `name` with its procedure, class style and cursor (none: the pointer is left as
    // it is), without a background brush: the windows paint all of their area or none of it.
    TWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0, HCURSOR cursor = nullptr);

    // A hidden window of the class, at 0, 0 with no size, titled `title`, under `parent`
    // (HWND_MESSAGE: a message-only window); null when the system makes none.
    HWND Create(DWORD exStyle, DWORD style, const wchar_t* title = L"",
                HWND parent = nullptr) const;
    // The class's atom, as GetClassLongPtr(GCW_ATOM) answers it for the class's windows.
    ATOM Atom() const { return atom_; }

  private:
    const wchar_t* name_;
    ATOM atom_;
};

}  // namespace win32
