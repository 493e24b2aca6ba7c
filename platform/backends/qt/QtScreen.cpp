// The work area over QScreen.
#include <QGuiApplication>
#include <QScreen>

#include "platform/backend/Screen.h"

std::optional<TRect> backend::ScreenWorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    return Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}
