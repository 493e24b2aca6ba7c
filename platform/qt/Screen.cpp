// The work area over QScreen, with the value tests can set instead.
#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "platform/WinGdi.h"

namespace {
std::optional<TRect>& WorkAreaForTesting() {
    static std::optional<TRect> area;
    return area;
}
}  // namespace

void SetWorkAreaForTesting(const TRect* area) {
    WorkAreaForTesting() = area ? std::optional<TRect>(*area) : std::nullopt;
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param) return 0;
    TRect& out = *static_cast<TRect*>(param);
    if (WorkAreaForTesting()) {
        out = *WorkAreaForTesting();
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    const QRect area = screen->availableGeometry();
    out = Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    return 1;
}
