// The work area as the system reports it, unless a test fixed it.
#include "platform/backend/Screen.h"
#include "platform/WinGdi.h"
#include "platform/win32/NativeGdi.h"

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param) return 0;
    TRect& out = *static_cast<TRect*>(param);
    if (const std::optional<TRect>& fixed = WorkAreaSeam().Get()) {
        out = *fixed;
        return 1;
    }
    const std::optional<win32::TBox> area = win32::WorkArea();
    if (!area) return 0;
    out = Rect(area->left, area->top, area->right, area->bottom);
    return 1;
}
