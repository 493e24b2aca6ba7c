// The toolkit under the application object: the program's command line in Windows-1252, the
// thread's message loop, and the application's own window, which is never shown.
#include "platform/backends/win32/Win32Toolkit.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/backends/win32/Win32WindowClass.h"
#include "platform/os/win32/Win32Text.h"
#include "platform/services/SessionEndAction.h"

namespace {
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

// The program file's name as the system names programs to its users: without its folder and
// extension.
AnsiString TWin32Toolkit::ProgramName() {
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
    if (const auto dot = file.find_last_of(L'.'); dot != std::wstring::npos) file.resize(dot);
    return FromWide(file);
}

void TWin32Toolkit::Start() {
    UseCommandLine();
}

void TWin32Toolkit::Stop() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    // An end that no loop met stays behind on the queue; a toolkit started again starts afresh.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void TWin32Toolkit::RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Every loop that meets the end ends and leaves it for the loop around it.
void TWin32Toolkit::QuitMessageLoops() {
    PostQuitMessage(0);
}

void TWin32Toolkit::ProcessMessages() {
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

HWND TWin32Toolkit::ApplicationWindow(const AnsiString& title) {
    static const win32::TWindowClass windowClass(L"ZelmarApplication", DefWindowProcW);
    if (window_) DestroyWindow(window_);
    window_ = windowClass.Create(WS_EX_TOOLWINDOW, WS_POPUP, ToWide(title).c_str());
    return window_;
}

bool TWin32Toolkit::EndingForTheSession() {
    return backend::EndingForTheSession();
}

std::unique_ptr<TToolkitTimer> TWin32Toolkit::MakeTimer(std::function<void()> OnTimeout) {
    return std::make_unique<TLoopTimer>(std::move(OnTimeout));
}

std::unique_ptr<TToolkit> MakeWin32Toolkit() {
    return std::make_unique<TWin32Toolkit>();
}
