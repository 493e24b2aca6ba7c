// The toolkit over Win32: the program's command line, the thread's message loop and the
// application's own window, over <windows.h>; and what it is made of, each in the file of its
// concern, as TToolkit describes it. In neutral types: files that see <windows.h> include this.
#pragma once

#include <memory>
#include <optional>

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Picture.h"
#include "platform/backend/Toolkit.h"

std::unique_ptr<TToolkit> MakeWin32Toolkit();

namespace win32 {
// A system window for each control, painted through GDI (Win32ControlSurface.cpp).
std::unique_ptr<TControlSurface> MakeControlSurface(TSurfaceEvents& events);
// By TrackPopupMenu (Win32Popup.cpp).
UINT TrackPopupMenu(HWND owner, const backend::TMenuEntry& menu, int X, int Y,
                    TPopupAlignment alignment);
// The program's resources (Win32Resources.cpp).
std::optional<AnsiString> EmbeddedFile(const AnsiString& path);
// A BMP file (Win32Picture.cpp).
std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes);
// In lengths, by GDI (Win32GdiSurface.cpp).
int TextWidth(const backend::TFontRequest& font, const AnsiString& text);
int LineHeight(const backend::TFontRequest& font);
// In lengths, by SystemParametersInfo (Win32Screen.cpp).
std::optional<TRect> WorkArea();
}  // namespace win32
