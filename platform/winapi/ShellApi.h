// The shell's notification area: Shell_NotifyIcon with the record's first form. The record is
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

// The record's first form. On the 32-bit shell it measured 88 bytes, the size callers put in
// cbSize; here the handles are 64-bit, so sizeof differs and the constant below stands for it.
struct NOTIFYICONDATA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    char szTip[64];
};
inline constexpr DWORD NOTIFYICONDATA_V1_SIZE = 88;

// What the record sets of its icon: only the fields its flags name.
TTrayRecord TrayRecordOf(const NOTIFYICONDATA& data);

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);
