// The choice of Qt's platform.
#include "platform/backends/qt/QtSessionPlatform.h"

namespace {
bool IsSet(const char* value) {
    return value && *value;
}
}  // namespace

bool PrefersXcb(const char* waylandDisplay, const char* display, const char* qtQpaPlatform) {
    // Example: WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 with QT_QPA_PLATFORM unset gives true;
    // adding QT_QPA_PLATFORM=wayland gives false.
    return IsSet(waylandDisplay) && IsSet(display) && !IsSet(qtQpaPlatform);
}
