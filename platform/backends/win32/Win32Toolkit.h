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

class TWin32Toolkit final : public TToolkit {
  public:
    // The command line, the thread's message loop and the application's window
    // (Win32Toolkit.cpp).
    AnsiString ProgramName() override;
    void Start() override;
    void Stop() override;
    void RunMessageLoop() override;
    void QuitMessageLoops() override;
    void ProcessMessages() override;
    HWND ApplicationWindow(const AnsiString& title) override;
    bool EndingForTheSession() override;

    // A system window for each control, painted through GDI (Win32ControlSurface.cpp).
    std::unique_ptr<TControlSurface> MakeControlSurface(TSurfaceEvents& events) override;
    // A timer of the message loop (Win32Toolkit.cpp).
    std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()> OnTimeout) override;
    // By TrackPopupMenu (Win32Popup.cpp).
    UINT TrackPopupMenu(HWND owner, const backend::TMenuEntry& menu, int X, int Y,
                        TPopupAlignment alignment) override;

    // The program's resources (Win32Resources.cpp).
    std::optional<AnsiString> EmbeddedFile(const AnsiString& path) override;
    // A BMP file (Win32Picture.cpp).
    std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes) override;
    // In lengths, by GDI (Win32GdiSurface.cpp).
    int TextWidth(const backend::TFontRequest& font, const AnsiString& text) override;
    int LineHeight(const backend::TFontRequest& font) override;
    // In lengths, by SystemParametersInfo (Win32Screen.cpp).
    std::optional<TRect> WorkArea() override;

  private:
    HWND window_ = nullptr;  // the application's own: made on demand, never shown
};
