// The system under the application object: the program's command line in Windows-1252, the
// thread's message loop, and the application's own window, which is never shown.
#include "platform/backends/win32/Win32Toolkit.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/win32/Win32Text.h"

namespace {
constexpr wchar_t ApplicationClass[] = L"ZelmarApplication";

HWND& ApplicationHandle() {
    static HWND wnd = nullptr;
    return wnd;
}

// The command line as the system split it, in the program's code page. Of the arguments, the
// units see those that are no options, so the router address is the first argument they read,
// as on every system.
void UseCommandLine() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) {
        if (i == 0 || wide[i][0] != L'-') args.push_back(FromWide(wide[i]));
    }
    LocalFree(wide);
    if (args.empty()) args.push_back("zelmar-status.exe");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

namespace win32 {

AnsiString ProgramName() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (n < file.size()) {
            file.resize(n);
            break;
        }
        file.resize(file.size() * 2);
    }
    file = file.substr(file.find_last_of(L"\\/") + 1);
    // As the system names programs to its users: without the extension.
    if (const auto dot = file.find_last_of(L'.'); dot != std::wstring::npos) file.resize(dot);
    return FromWide(file);
}

void StartToolkit() {
    UseCommandLine();
}

void RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void QuitMessageLoops() {
    // Every loop that meets it ends and leaves it for the loop around it.
    PostQuitMessage(0);
}

void ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program's end: put back for the loop that runs the program.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

HWND ApplicationWindow(const AnsiString& title) {
    static const bool registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = ApplicationClass;
        return RegisterClassExW(&cls) != 0;
    }();
    (void)registered;
    HWND& wnd = ApplicationHandle();
    if (wnd) DestroyWindow(wnd);
    wnd = CreateWindowExW(WS_EX_TOOLWINDOW, ApplicationClass, ToWide(title).c_str(), WS_POPUP, 0, 0,
                          0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return wnd;
}

void StopToolkit() {
    HWND& wnd = ApplicationHandle();
    if (wnd) DestroyWindow(wnd);
    wnd = nullptr;
    // An end that no loop met stays behind on the queue; a toolkit started again starts afresh.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace win32
