// The shell's notification area: Shell_NotifyIcon with the record's first form, or its second,
// which adds the balloon (NIF_INFO) and a longer tip. The record is
// decoded here, once for every backend, and goes to the notification area in ShellSeam
// (platform/backend/Shell.h): the real one of the system for the program, a recording fake for
// tests. Each (hWnd, uID) becomes one icon; its clicks come back as the record's callback
// message, posted to hWnd with wParam = uID and lParam = the mouse message (WM_LBUTTONUP,
// WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MBUTTONUP).
#pragma once

#include "platform/backend/Shell.h"
#include "platform/core/System.h"

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

inline constexpr UINT NIF_MESSAGE = 1;
inline constexpr UINT NIF_ICON = 2;
inline constexpr UINT NIF_TIP = 4;
inline constexpr UINT NIF_INFO = 0x10;

// The balloon's icon (dwInfoFlags).
inline constexpr DWORD NIIF_NONE = 0;
inline constexpr DWORD NIIF_INFO = 1;

// The record in its second form. The first ends inside szTip, after its 64th byte: a caller of
// the first form puts its size into cbSize and sets only the fields up to there. On the 32-bit
// shell the two forms measured 88 and 488 bytes, the sizes callers put in cbSize; here the
// handles are 64-bit, so sizeof differs and the constants below stand for it.
struct NOTIFYICONDATA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    char szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    char szInfo[256];
    UINT uTimeout;
    char szInfoTitle[64];
    DWORD dwInfoFlags;
};
inline constexpr DWORD NOTIFYICONDATA_V1_SIZE = 88;
inline constexpr DWORD NOTIFYICONDATA_V2_SIZE = 488;

// What the record sets of its icon: only the fields its flags name, and of those only the ones
// its form has.
TTrayRecord TrayRecordOf(const NOTIFYICONDATA& data);

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);
