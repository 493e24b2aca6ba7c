// The screen's calls under their former header name, for the control windows that still include
// it.
#pragma once

#include "platform/backends/win32/Win32Screen.h"
