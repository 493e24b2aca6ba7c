// The screen as the platform reports it, and the fonts a test counts.
#pragma once

#include <optional>

#include "platform/core/Seam.h"

// A rectangle on the screen; the right and bottom edges lie outside it.
struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TScreenRect&) const = default;
};

namespace backend {
// The primary screen less the panels and docks that reserve space; none when the system cannot
// say.
std::optional<TScreenRect> ScreenWorkArea();
}  // namespace backend
