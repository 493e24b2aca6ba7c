// The work area as the system reports it, in lengths: the controls place their windows in the
// lengths of 96 DPI, and their windows show them at the screen's scale.
#include "platform/backend/Screen.h"
#include "platform/backends/win32/Win32NativeScreen.h"

std::optional<TRect> backend::ScreenWorkArea() {
    const std::optional<win32::TScreenArea> area = win32::PrimaryWorkArea();
    if (!area) return std::nullopt;
    const win32::TBox lengths = area->Lengths();
    return Rect(lengths.left, lengths.top, lengths.right, lengths.bottom);
}
