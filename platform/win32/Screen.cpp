// The work area as the system reports it.
#include "platform/backend/Screen.h"
#include "platform/win32/NativeGdi.h"

std::optional<TRect> backend::ScreenWorkArea() {
    const std::optional<win32::TBox> area = win32::WorkArea();
    if (!area) return std::nullopt;
    return Rect(area->left, area->top, area->right, area->bottom);
}
