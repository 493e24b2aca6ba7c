// The toolkit under the controls: everything the controls, and the Win32-named calls over them,
// ask of the desktop, in one interface. The one place that picks the backends installs it before
// the program starts (backends/SystemBackends.h); a test without a display installs the null one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Seam.h"
#include "platform/core/System.h"
#include "platform/winapi/WinGdi.h"

class TControl;
class TControlSurface;
class TMenuItem;
class TPicture;
enum TPopupAlignment : int;

// A timer of the message loop: calls its function once, the given time after Start. Stop, or
// another Start, drops the call that was due.
class TToolkitTimer {
  public:
    virtual ~TToolkitTimer() = default;
    virtual void Start(long milliseconds) = 0;
    virtual void Stop() = 0;
};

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

    // The window behind `control`: top-level until given a parent, hidden.
    virtual std::unique_ptr<TControlSurface> MakeControlSurface(TControl& control) = 0;
    virtual std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()> OnTimeout) = 0;
    // A hidden window that takes the commands of popup menus: `OnCommand` runs from the message
    // loop for each command posted to it.
    virtual HWND MakeCommandWindow(std::function<void(UINT command)> OnCommand) = 0;
    virtual void FreeCommandWindow(HWND window) = 0;
    virtual void PostCommand(HWND window, UINT command) = 0;
    // Shows the entries of `items` as a popup menu (see backend/Popup.h) and answers the command
    // chosen, 0 for none.
    virtual UINT TrackPopupMenu(HWND owner, const TMenuItem& items, int X, int Y,
                                TPopupAlignment alignment) = 0;

    // The bytes of the embedded file at `path`, or nothing.
    virtual std::optional<AnsiString> FindResource(const AnsiString& path) = 0;
    // The picture of an image file (BMP, PNG), opaque; of an icon file, transparency kept;
    // nullptr when the bytes hold none.
    virtual std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes) = 0;
    virtual std::shared_ptr<const TPicture> DecodeIcon(const AnsiString& bytes) = 0;
    // The program's icon of that name, shared for the life of the program; 0 for none.
    virtual HICON LoadIcon(const AnsiString& name) = 0;

    // The layer's own font handles (a TFont's): the request behind one, nullptr for none.
    virtual HFONT NewFontHandle(const LOGFONT& font) = 0;
    virtual void FreeFontHandle(HFONT font) = 0;
    virtual const LOGFONT* FontHandleRequest(HFONT font) = 0;
    // The width of the text in `font`, unturned; the height of a line: ascent plus descent.
    virtual int TextWidth(const LOGFONT& font, const AnsiString& text) = 0;
    virtual int LineHeight(const LOGFONT& font) = 0;
    // The primary screen less the panels and docks, as SystemParametersInfo reports it.
    virtual std::optional<TRect> WorkArea() = 0;
};

TSeam<std::unique_ptr<TToolkit>>& ToolkitSeam();
// The installed toolkit; throws when there is none.
TToolkit& Toolkit();

// The work area SystemParametersInfo reports in place of the screen's; none: the screen's.
TSeam<std::optional<TRect>>& WorkAreaSeam();
// The work area of WorkAreaSeam when a test fixed one, else the toolkit's.
std::optional<TRect> WorkArea();
