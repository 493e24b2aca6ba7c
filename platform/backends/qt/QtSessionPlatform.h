// Which of Qt's platforms the program asks for. The status window's placement at the work area's
// corner, its drag and the popup at the pointer need X11's semantics, which Wayland does not
// give a client; in a Wayland session that has X11 at hand (Xwayland), the program runs there.
#pragma once

// True when the program should ask for Qt's xcb platform: a Wayland session (WAYLAND_DISPLAY)
// with an X11 display (DISPLAY), and no platform the user chose (QT_QPA_PLATFORM). Each
// argument is the variable's value, nullptr when it is unset; an empty value counts as unset.
bool PrefersXcb(const char* waylandDisplay, const char* display, const char* qtQpaPlatform);
