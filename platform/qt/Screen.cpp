// The work area over QScreen, unless a test fixed it.
#include <QGuiApplication>
#include <QScreen>

#include "platform/WinGdi.h"
#include "platform/backend/Screen.h"

// Only SPI_GETWORKAREA with a non-null TRect is answered; any other action, or a null param,
// returns 0 and leaves param untouched.
BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param) return 0;
    TRect& out = *static_cast<TRect*>(param);
    // A work area fixed through WorkAreaSeam wins over the screen.
    if (const std::optional<TRect>& fixed = WorkAreaSeam().Get()) {
        out = *fixed;
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    const QRect area = screen->availableGeometry();
    // The right and bottom edges are built from width and height, so they lie one past the area.
    // For example, an area at (0, 30), 1920 by 1050, gives Rect(0, 30, 1920, 1080).
    out = Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    return 1;
}
