// The toolkit over Qt Widgets: QApplication, started from the command line the kernel has.
#pragma once

#include <memory>

#include "platform/backend/Toolkit.h"

std::unique_ptr<TToolkit> MakeQtToolkit();
