// The work area over QScreen.
#include <QGuiApplication>
#include <QScreen>

#include "platform/backend/Screen.h"

std::optional<TScreenRect> backend::ScreenWorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    return TScreenRect{area.left(), area.top(), area.left() + area.width(),
                       area.top() + area.height()};
}
