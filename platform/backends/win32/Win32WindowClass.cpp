// Window classes by RegisterClassExW, windows by CreateWindowExW, both for the program's module.
#include "platform/backends/win32/Win32WindowClass.h"

namespace win32 {

// The atom stays 0 when RegisterClassExW fails, as for a name this module has already registered;
// Create goes by name_, not by the atom.
TWindowClass::TWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HCURSOR cursor)
    : name_(name) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.style = style;
    cls.lpfnWndProc = procedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = cursor;
    cls.lpszClassName = name;
    atom_ = RegisterClassExW(&cls);
}

HWND TWindowClass::Create(DWORD exStyle, DWORD style, const wchar_t* title, HWND parent) const {
    // Class and window name the same module, since the system finds an application class by its
    // name and module together.
    return CreateWindowExW(exStyle, name_, title, style, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace win32
