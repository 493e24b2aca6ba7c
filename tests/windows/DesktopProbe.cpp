// The end-to-end test's eyes and hands inside Wine's desktop, where the program's windows are
// Wine's alone and no X tool sees them: where windows, the work area and the tray's icons are,
// and what a restart of Explorer does to a program in the notification area (under Wine, ending
// the shell would end its desktop too). Places print as "X Y W H", one a line.
//   desktop-probe work-area          the work area of the primary monitor
//   desktop-probe tray-slot N        the square where the taskbar draws its Nth icon (0: the
//                                    right-most), at the small icon size
//   desktop-probe windows CLASS      the visible top-level windows of that class
//   desktop-probe titled TITLE       the visible top-level windows with that title
//   desktop-probe icon-count         how many icons the shell holds for zelmar-status's message
//                                    windows (number 0 of each)
//   desktop-probe lose-icon          the shell drops those icons, as a shell that ended has;
//                                    fails unless it drops exactly one
//   desktop-probe taskbar-created    a new taskbar tells every top-level window it is up
//   desktop-probe balloons           the texts of the balloons shown beside notification icons,
//                                    one a line, in UTF-8
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::wstring Wide(const char* text) {
    std::wstring wide(std::strlen(text) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size())) - 1));
    return wide;
}

void Print(const RECT& r) {
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::wstring ClassOf(HWND wnd) {
    wchar_t name[256] = {};
    GetClassNameW(wnd, name, 256);
    return name;
}

std::wstring TitleOf(HWND wnd) {
    wchar_t title[256] = {};
    GetWindowTextW(wnd, title, 256);
    return title;
}

struct TSearch {
    std::wstring text;
    bool byClass;
};

BOOL CALLBACK PrintMatching(HWND wnd, LPARAM param) {
    const auto& search = *reinterpret_cast<const TSearch*>(param);
    if (!IsWindowVisible(wnd)) return TRUE;
    if ((search.byClass ? ClassOf(wnd) : TitleOf(wnd)) != search.text) return TRUE;
    RECT rect{};
    GetWindowRect(wnd, &rect);
    Print(rect);
    return TRUE;
}

// One call for the icon of each of the program's message windows, and how many the shell took.
struct TIconCall {
    DWORD message;
    int taken = 0;
};

BOOL CALLBACK CallForIcon(HWND wnd, LPARAM param) {
    if (ClassOf(wnd) != L"ZelmarUtilityWindow") return TRUE;
    auto& call = *reinterpret_cast<TIconCall*>(param);
    // A change that sets nothing is taken only for an icon the shell holds.
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = wnd;
    data.uID = 0;
    if (Shell_NotifyIconW(call.message, &data)) ++call.taken;
    return TRUE;
}

int CallForIcons(DWORD message) {
    TIconCall call{message};
    EnumWindows(CallForIcon, reinterpret_cast<LPARAM>(&call));
    return call.taken;
}

BOOL CALLBACK PrintBalloon(HWND wnd, LPARAM) {
    if (!IsWindowVisible(wnd) || ClassOf(wnd) != L"tooltips_class32") return TRUE;
    // The tooltip answers WM_GETTEXT with the text it shows; the call crosses processes.
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(wnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             2'000, &length) ||
        !length) {
        return TRUE;
    }
    char utf8[1536] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    return TRUE;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: desktop-probe work-area | tray-slot N | windows CLASS | titled TITLE |"
                 " icon-count | lose-icon | taskbar-created | balloons\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string what = argv[1];
    if (what == "work-area") {
        RECT area{};
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return 1;
        Print(area);
        return 0;
    }
    if (what == "tray-slot" && argc == 3) {
        // Wine's taskbar draws its icons from its right end leftwards, each in the middle of a
        // cell two pixels wider than the small icon on every side, and in the middle of the
        // taskbar's height.
        const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        RECT rect{};
        if (!tray || !GetWindowRect(tray, &rect)) return 1;
        const int size = GetSystemMetrics(SM_CXSMICON);
        const int cell = size + 4;
        const int n = std::atoi(argv[2]);
        const LONG left = rect.right - (n + 1) * cell + 2;
        const LONG top = rect.top + (rect.bottom - rect.top - size) / 2;
        Print({left, top, left + size, top + size});
        return 0;
    }
    if ((what == "windows" || what == "titled") && argc == 3) {
        TSearch search{Wide(argv[2]), what == "windows"};
        EnumWindows(PrintMatching, reinterpret_cast<LPARAM>(&search));
        return 0;
    }
    if (what == "icon-count") {
        std::printf("%d\n", CallForIcons(NIM_MODIFY));
        return 0;
    }
    if (what == "lose-icon") {
        const int lost = CallForIcons(NIM_DELETE);
        std::printf("desktop-probe: the shell dropped %d icon(s)\n", lost);
        return lost == 1 ? 0 : 1;
    }
    if (what == "taskbar-created") {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                                   SMTO_ABORTIFHUNG, 5'000, &result)
                   ? 0
                   : 1;
    }
    if (what == "balloons") {
        EnumWindows(PrintBalloon, 0);
        return 0;
    }
    return Usage();
}
