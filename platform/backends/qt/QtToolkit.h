// The toolkit over Qt Widgets: QApplication, started from the command line the kernel has; and
// the window system over its widgets and the handle table (QtWindows.cpp).
#pragma once

#include <memory>
#include <optional>

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Picture.h"
#include "platform/backend/Toolkit.h"
#include "platform/backend/WindowSystem.h"

std::unique_ptr<TToolkit> MakeQtToolkit();
std::unique_ptr<TWindowSystem> MakeQtWindowSystem();

// What the toolkit is made of, each in the file of its concern, as TToolkit describes it.
namespace qt {
// A widget (QtControls.cpp).
std::unique_ptr<TControlSurface> MakeControlSurface(TSurfaceEvents& events);
// A QMenu, or the menu of the StatusNotifierItem whose host shows it (QtPopup.cpp).
UINT TrackPopupMenu(HWND owner, const backend::TMenuEntry& menu, int X, int Y,
                    TPopupAlignment alignment);
// Compiled in by Qt's resource system (QtResources.cpp).
std::optional<AnsiString> EmbeddedFile(const AnsiString& path);
// Over QImage and QFont (QtCanvas.cpp). An icon file's picture keeps its transparency: it is
// the file's first image (the largest), the others kept for the trays and windows that draw
// another size; nullptr when the bytes hold none.
std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes);
std::shared_ptr<const TPicture> DecodeIcon(const AnsiString& bytes);
int TextWidth(const backend::TFontRequest& font, const AnsiString& text);
int LineHeight(const backend::TFontRequest& font);
// The primary screen's available geometry (QtScreen.cpp).
std::optional<TRect> WorkArea();
// The picture behind a handle of the window system's ProgramIcon; nullptr for 0 or an unknown
// handle (QtWindows.cpp).
const TPicture* IconPicture(HICON icon);
}  // namespace qt
