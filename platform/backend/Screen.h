// The screen as the platform reports it, where a test needs it fixed.
#pragma once

#include <optional>

#include "platform/core/Seam.h"
#include "platform/winapi/WinGdi.h"

// The work area SystemParametersInfo reports in place of the screen's; none: the screen's.
TSeam<std::optional<TRect>>& WorkAreaSeam();

// The work area of WorkAreaSeam when a test fixed one, else the toolkit's.
std::optional<TRect> WorkArea();

namespace backend {
// The primary screen less the panels and docks that reserve space; none when the system cannot
// say.
std::optional<TRect> ScreenWorkArea();
}  // namespace backend
