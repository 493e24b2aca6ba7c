// The notification area by Shell_NotifyIconW, with the record's first form, whose callback
// message carries the icon's number in wParam and the mouse message in lParam; a balloon goes in
// the second form, which Windows 10 and 11 show as a notification. The shell itself
// posts the clicks back to the owner window; the keeper puts the icons back when the taskbar
// starts afresh.
//
// The shell draws its icons at the small icon's size for the DPI of its taskbar (16 pixels at
// 96 DPI, 20, 24, 32 at 192); it gets the image the icon resource holds for that size, since one
// it has to shrink or stretch blurs.
#include <windows.h>

#include <shellapi.h>

#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/backend/Shell.h"
#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32TrayKeeper.h"
#include "platform/os/win32/Win32Text.h"

namespace {

// The characters a tip holds in the record's first form, its terminating null left out.
constexpr std::size_t TrayTipLength = 63;
static_assert(TrayTipLength < sizeof NOTIFYICONDATAW{}.szTip / sizeof(wchar_t));

// `text` in a text field of `length` characters, cut to leave room for the terminating null.
template <std::size_t length>
void CopyCut(const AnsiString& text, wchar_t (&field)[length]) {
    ToWide(text).copy(field, length - 1);
}

// A function of user32 that older versions of Windows 10 lack; nullptr there.
template <typename TFunction>
TFunction* User32Function(const char* name) {
    const FARPROC function = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    // Through a function type without arguments, as the compiler allows without a warning.
    return reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(function));
}

// The small icon's size for the DPI of the monitor the window is on: the taskbar's, as the
// window is one that stays hidden at the primary monitor's corner.
int SmallIconSize(HWND window) {
    static const auto dpiForWindow = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
    static const auto metricForDpi =
        User32Function<int WINAPI(int, UINT)>("GetSystemMetricsForDpi");
    if (dpiForWindow && metricForDpi) {
        if (const UINT dpi = dpiForWindow(window)) return metricForDpi(SM_CXSMICON, dpi);
    }
    return GetSystemMetrics(SM_CXSMICON);
}

struct TIconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using TOwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;

// The image of the same icon resource at that size; the icon itself when it comes from no
// resource. Each is loaded once and kept for the program's life: a program shows a handful.
HICON IconAtSize(HICON icon, int size) {
    static std::map<std::pair<HICON, int>, TOwnedIcon> loaded;
    const auto key = std::make_pair(icon, size);
    if (const auto it = loaded.find(key); it != loaded.end()) return it->second.get();
    ICONINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetIconInfoExW(icon, &info)) return icon;
    // The call hands over copies of the icon's bitmaps.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    const HMODULE module = info.szModName[0] ? GetModuleHandleW(info.szModName) : nullptr;
    if (!module || (!info.wResID && !info.szResName[0])) return icon;
    const wchar_t* name = info.wResID ? MAKEINTRESOURCEW(info.wResID) : info.szResName;
    TOwnedIcon sized(static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, 0)));
    if (!sized) return icon;
    return loaded.emplace(key, std::move(sized)).first->second.get();
}

class TWin32Shell : public TNotificationArea {
  public:
    bool Notify(TTrayAction action, const TTrayRecord& icon) override {
        return keeper_.Notify(action, icon);
    }

  private:
    win32::TTrayKeeper keeper_{win32::NotifyTray};
};

}  // namespace

namespace win32 {

HICON TrayImage(HICON icon, HWND owner) {
    return icon ? IconAtSize(icon, SmallIconSize(owner)) : nullptr;
}

std::wstring TrayTip(const AnsiString& tip) {
    // Windows-1252 has one UTF-16 character for every byte.
    return ToWide(tip).substr(0, TrayTipLength);
}

bool NotifyTray(TTrayAction action, const TTrayRecord& icon) {
    NOTIFYICONDATAW data{};
    data.cbSize = icon.Balloon ? NOTIFYICONDATAW_V2_SIZE : NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = icon.Owner;
    data.uID = icon.Id;
    if (icon.CallbackMessage) {
        data.uFlags |= NIF_MESSAGE;
        data.uCallbackMessage = *icon.CallbackMessage;
    }
    if (icon.Icon) {
        data.uFlags |= NIF_ICON;
        data.hIcon = TrayImage(*icon.Icon, icon.Owner);
    }
    if (icon.Tip) {
        data.uFlags |= NIF_TIP;
        TrayTip(*icon.Tip).copy(data.szTip, TrayTipLength);
    }
    if (icon.Balloon) {
        data.uFlags |= NIF_INFO;
        data.dwInfoFlags = NIIF_INFO;
        CopyCut(icon.Balloon->Title, data.szInfoTitle);
        CopyCut(icon.Balloon->Text, data.szInfo);
    }
    switch (action) {
        case TTrayAction::Add:
            return Shell_NotifyIconW(NIM_ADD, &data);
        case TTrayAction::Modify:
            return Shell_NotifyIconW(NIM_MODIFY, &data);
        case TTrayAction::Delete:
            return Shell_NotifyIconW(NIM_DELETE, &data);
    }
    return false;
}

}  // namespace win32

std::unique_ptr<TNotificationArea> MakeWin32Shell() {
    return std::make_unique<TWin32Shell>();
}
