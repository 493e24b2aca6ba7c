// The work area by SystemParametersInfo, the DPIs by the calls of Windows 10 (shcore for a
// monitor's): the program's manifest makes it aware of them, so both come in real pixels.
#include "platform/backends/win32/Win32NativeScreen.h"

#include <shellscalingapi.h>
#include <windows.h>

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
