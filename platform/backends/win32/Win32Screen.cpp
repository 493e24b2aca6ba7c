// The work area by SystemParametersInfo, the DPIs by the calls of Windows 10 (shcore for a
// monitor's): the program's manifest makes it aware of them, so both come in real pixels. The
// controls take the work area in lengths: they place their windows in the lengths of 96 DPI, and
// their windows show them at the screen's scale.
#include "platform/backends/win32/Win32Screen.h"

#include <shellscalingapi.h>
#include <windows.h>

#include "platform/backends/win32/Win32Toolkit.h"

namespace win32 {
std::optional<TScreenArea> PrimaryWorkArea() {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return std::nullopt;
    UINT dpiX = DesignDpi, dpiY = DesignDpi;
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (FAILED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        dpiX = GetDpiForSystem();
    return TScreenArea{TScale(static_cast<int>(dpiX)),
                       TBox{area.left, area.top, area.right, area.bottom}};
}

int WindowDpi(HWND wnd) {
    const UINT dpi = GetDpiForWindow(wnd);
    return dpi ? static_cast<int>(dpi) : DesignDpi;
}
}  // namespace win32

std::optional<TRect> TWin32Toolkit::WorkArea() {
    const std::optional<win32::TScreenArea> area = win32::PrimaryWorkArea();
    if (!area) return std::nullopt;
    const win32::TBox lengths = area->Lengths();
    return Rect(lengths.left, lengths.top, lengths.right, lengths.bottom);
}
