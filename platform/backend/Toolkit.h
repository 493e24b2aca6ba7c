// The toolkit under the controls: everything the controls, and the Win32-named calls over them,
// ask of the desktop, in one interface. The one place that picks the backends installs it before
// the program starts (backends/SystemBackends.h); a test without a display installs the null one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/backend/Drawing.h"
#include "platform/backend/MessageLoop.h"
#include "platform/backend/Popup.h"
#include "platform/core/Seam.h"
#include "platform/core/System.h"

class TControlSurface;
class TPicture;
class TSurfaceEvents;

class TToolkit {
  public:
    virtual ~TToolkit() = default;

    // The running program's file name as it was started, without its folder.
    virtual AnsiString ProgramName() = 0;
    // Starts the toolkit unless it runs already. The toolkit takes its own options off the
    // command line; the arguments that are no options become the command line the units read.
    virtual void Start() = 0;
    // Takes the application's window and then the toolkit down; Start may start it again.
    virtual void Stop() = 0;
    // Runs the message loop until QuitMessageLoops.
    virtual void RunMessageLoop() = 0;
    // Makes every running message loop return, nested ones included.
    virtual void QuitMessageLoops() = 0;
    // Handles the messages that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    // The application's own top-level window, titled `title`, never shown.
    virtual HWND ApplicationWindow(const AnsiString& title) = 0;
    // True while the session is ending: nothing may ask the user any more.
    virtual bool EndingForTheSession() = 0;

    // The window that reports to `events`: top-level until given a parent, hidden.
    virtual std::unique_ptr<TControlSurface> MakeControlSurface(TSurfaceEvents& events) = 0;
    virtual std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()> OnTimeout) = 0;
    // Shows the entries of `menu` as a popup menu with its left edge (paLeft), right edge
    // (paRight) or middle (paCenter) at X and its top at Y, in screen coordinates, and returns
    // when it has closed: with the command of the chosen entry, 0 when none was chosen. `owner`
    // takes the command; a backend may hand the menu to a notification area that shows it
    // itself, and answer 0.
    virtual UINT TrackPopupMenu(HWND owner, const backend::TMenuEntry& menu, int X, int Y,
                                TPopupAlignment alignment) = 0;

    // The bytes of the embedded file at `path` (for example "descriptions/TForm_Hidden"), or
    // nothing when the program carries no such file.
    virtual std::optional<AnsiString> EmbeddedFile(const AnsiString& path) = 0;
    // The picture of an image file (BMP, PNG), made opaque; nullptr when the bytes hold none.
    virtual std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes) = 0;

    // The width of the text in `font`, unturned; the height of a line: ascent plus descent.
    virtual int TextWidth(const backend::TFontRequest& font, const AnsiString& text) = 0;
    virtual int LineHeight(const backend::TFontRequest& font) = 0;
    // The primary screen less the panels and docks that reserve space; none when the system
    // cannot say.
    virtual std::optional<TRect> WorkArea() = 0;
};

TSeam<std::unique_ptr<TToolkit>>& ToolkitSeam();
// The installed toolkit; throws when there is none.
TToolkit& Toolkit();

// The work area SystemParametersInfo reports in place of the screen's; none: the screen's.
TSeam<std::optional<TRect>>& WorkAreaSeam();
// The work area of WorkAreaSeam when a test fixed one, else the toolkit's.
std::optional<TRect> WorkArea();
