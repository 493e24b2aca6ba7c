// The toolkit over Qt Widgets: QApplication, started from the command line the kernel has; and
// the window system over its widgets and the handle table (QtWindows.cpp).
#pragma once

#include <memory>

#include "platform/backend/Toolkit.h"
#include "platform/backend/WindowSystem.h"

std::unique_ptr<TToolkit> MakeQtToolkit();
std::unique_ptr<TWindowSystem> MakeQtWindowSystem();
