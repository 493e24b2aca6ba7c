// Window states the layer sets on X11 that Qt has no flag for.
#pragma once

#include <QWidget>

// Gives a top-level window the skip-taskbar and skip-pager states before it is mapped, so that
// window managers and panels leave it out of the taskbar and the window switcher. Does nothing
// on other platforms (offscreen, Wayland).
void MarkSkipTaskbar(QWidget* window);
