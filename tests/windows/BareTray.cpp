// The least a tray program watching a router does, for measuring the program against it: an
// icon in the notification area, a timer once a second, and WinINet fetching the router's
// status page on each tick.
//   bare-tray ROUTER-ADDRESS
#include <windows.h>

#include <shellapi.h>
#include <wininet.h>

#include <string>

namespace {
constexpr UINT TrayCallback = WM_APP + 1;
HINTERNET session = nullptr;
std::wstring url;

void Fetch() {
    const HINTERNET request = InternetOpenUrlW(
        session, url.c_str(), nullptr, 0,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION, 0);
    if (!request) return;
    char buffer[4096];
    DWORD read = 0;
    while (InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0) {
    }
    InternetCloseHandle(request);
}

LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) Fetch();
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR address, int) {
    url = std::wstring(L"http://") + address + L"/_SystemInfo.htm";
    session = InternetOpenW(L"bare-tray", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"BareTray";
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowW(L"BareTray", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = TrayCallback;
    icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    lstrcpyW(icon.szTip, L"bare-tray");
    Shell_NotifyIconW(NIM_ADD, &icon);
    SetTimer(window, 1, 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    Shell_NotifyIconW(NIM_DELETE, &icon);
    InternetCloseHandle(session);
    return 0;
}
