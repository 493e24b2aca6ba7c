// The work area over QScreen.
#include <QGuiApplication>
#include <QScreen>

#include "platform/backends/qt/QtToolkit.h"

// Gives the primary screen's available area as left, top, right and bottom, or nothing when there
// is no screen.
std::optional<TRect> TQtToolkit::WorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    return Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}
