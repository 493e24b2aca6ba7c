// The toolkit over Win32: the thread's message loop and the system's windows.
#pragma once

#include <memory>

#include "platform/backend/Toolkit.h"

std::unique_ptr<TToolkit> MakeWin32Toolkit();
