// The toolkit over Qt Widgets: QApplication, started from the command line the kernel has; and
// the window system over its widgets and the handle table (QtWindows.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Picture.h"
#include "platform/backend/Toolkit.h"
#include "platform/backend/WindowSystem.h"

class QApplication;
class QWidget;

std::unique_ptr<TToolkit> MakeQtToolkit();
std::unique_ptr<TWindowSystem> MakeQtWindowSystem();

// The toolkit's state lives as long as the program: Start and Stop may come more than once. Each
// member is defined in the file of its concern, as TToolkit describes it.
class TQtToolkit final : public TToolkit {
  public:
    // Leaves the toolkit to the operating system (QtToolkit.cpp).
    ~TQtToolkit() override;

    // The application object and its loop (QtToolkit.cpp).
    AnsiString ProgramName() override;
    void Start() override;
    void Stop() override;
    void RunMessageLoop() override;
    void QuitMessageLoops() override;
    void ProcessMessages() override;
    HWND ApplicationWindow(const AnsiString& title) override;
    bool EndingForTheSession() override;

    // A widget (QtControls.cpp).
    std::unique_ptr<TControlSurface> MakeControlSurface(TSurfaceEvents& events) override;
    // A timer of the message loop (QtToolkit.cpp).
    std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()> OnTimeout) override;
    // A QMenu, or the menu of the StatusNotifierItem whose host shows it (QtPopup.cpp).
    UINT TrackPopupMenu(HWND owner, const backend::TMenuEntry& menu, int X, int Y,
                        TPopupAlignment alignment) override;

    // Compiled in by Qt's resource system (QtResources.cpp).
    std::optional<AnsiString> EmbeddedFile(const AnsiString& path) override;
    // Over QImage (QtCanvas.cpp).
    std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes) override;
    // Over QFont (QtCanvas.cpp).
    int TextWidth(const backend::TFontRequest& font, const AnsiString& text) override;
    int LineHeight(const backend::TFontRequest& font) override;
    // The primary screen's available geometry (QtScreen.cpp).
    std::optional<TRect> WorkArea() override;

  private:
    // Read when first asked: the toolkit is made among the static constructors.
    std::vector<std::string>& Args();

    std::vector<std::string> args_;
    std::vector<char*> argv_;
    int argc_ = 0;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QWidget> window_;  // the application's own: made on demand, never shown
};

// What the window system takes from the toolkit's files, and the icons from the window system's.
namespace qt {
// The same files as TQtToolkit::EmbeddedFile, for the window system's icons (QtResources.cpp).
std::optional<AnsiString> EmbeddedFile(const AnsiString& path);
// An icon file's picture keeps its transparency: it is the file's first image (the largest),
// the others kept for the trays and windows that draw another size; nullptr when the bytes hold
// none (QtCanvas.cpp).
std::shared_ptr<const TPicture> DecodeIcon(const AnsiString& bytes);
// The picture behind a handle of the window system's ProgramIcon; nullptr for 0 or an unknown
// handle (QtWindows.cpp).
const TPicture* IconPicture(HICON icon);
}  // namespace qt
