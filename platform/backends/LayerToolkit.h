// What the toolkits of both systems share: the parts of TToolkit that the layer's Win32-named
// calls (AllocateHWnd, LoadIcon, the font handles ...) and the backend's own functions already
// answer alike on every system. A backend's toolkit adds the message loop and the application's
// window.
#pragma once

#include "platform/backend/ControlSurface.h"
#include "platform/backend/DrawingSurface.h"
#include "platform/backend/MessageLoop.h"
#include "platform/backend/Picture.h"
#include "platform/backend/Popup.h"
#include "platform/backend/Resources.h"
#include "platform/backend/Screen.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/Menus.h"
#include "platform/services/SessionEndAction.h"
#include "platform/winapi/Windows.h"

// Holds no state of its own: each override forwards to a Win32-named call of the layer or to a
// backend:: function, and its timer wraps a TLoopTimer, so a backend's toolkit derives from it and
// adds only what differs.
class TLayerToolkit : public TToolkit {
  public:
    bool EndingForTheSession() override { return backend::EndingForTheSession(); }

    std::unique_ptr<TControlSurface> MakeControlSurface(TControl& control) override {
        return ::MakeControlSurface(control);
    }
    std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()> OnTimeout) override {
        return std::make_unique<TTimer>(std::move(OnTimeout));
    }
    // The window's callback reacts only to WM_COMMAND and hands its wParam, narrowed to UINT, to
    // OnCommand, which the callback owns; the window is given back with FreeCommandWindow.
    HWND MakeCommandWindow(std::function<void(UINT command)> OnCommand) override {
        return AllocateHWnd([OnCommand = std::move(OnCommand)](TMessage& message) {
            if (message.Msg == WM_COMMAND) OnCommand(static_cast<UINT>(message.WParam));
        });
    }
    void FreeCommandWindow(HWND window) override { DeallocateHWnd(window); }
    // The command travels in wParam with lParam 0, so a window of MakeCommandWindow receives it
    // later from the message loop and passes it to its OnCommand.
    void PostCommand(HWND window, UINT command) override {
        PostMessage(window, WM_COMMAND, command, 0);
    }
    // The items are turned into the backend's menu entries by MenuEntryOf, and the backend answers
    // the chosen entry's command.
    UINT TrackPopupMenu(HWND owner, const TMenuItem& items, int X, int Y,
                        TPopupAlignment alignment) override {
        return backend::TrackPopupMenu(owner, MenuEntryOf(items), X, Y, alignment);
    }

    std::optional<AnsiString> FindResource(const AnsiString& path) override {
        return ::FindResource(path);
    }
    std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes) override {
        return backend::DecodeBitmap(bytes);
    }
    // Looked up in the program's own module (HInstance), so `name` names one of the program's
    // resources.
    HICON LoadIcon(const AnsiString& name) override { return ::LoadIcon(HInstance, name.c_str()); }

    HFONT NewFontHandle(const LOGFONT& font) override { return ::NewFontHandle(font); }
    void FreeFontHandle(HFONT font) override { ::FreeFontHandle(font); }
    const LOGFONT* FontHandleRequest(HFONT font) override { return ::FontHandleRequest(font); }
    // Each measurement converts the LOGFONT anew with FontRequestOf, so nothing is kept between
    // calls.
    int TextWidth(const LOGFONT& font, const AnsiString& text) override {
        return TextWidthIn(FontRequestOf(font), text);
    }
    int LineHeight(const LOGFONT& font) override { return LineHeightIn(FontRequestOf(font)); }
    // The backend's rectangle is copied corner by corner (left, top, right, bottom); when the
    // backend knows no work area, neither does the toolkit.
    std::optional<TRect> WorkArea() override {
        const std::optional<TScreenRect> area = backend::ScreenWorkArea();
        if (!area) return std::nullopt;
        return Rect(area->Left, area->Top, area->Right, area->Bottom);
    }

  private:
    // Adapts the loop timer to the toolkit's timer interface, so OnTimeout runs from the message
    // loop when the timer fires.
    class TTimer : public TToolkitTimer {
      public:
        explicit TTimer(std::function<void()> OnTimeout) : timer_(std::move(OnTimeout)) {}
        void Start(long milliseconds) override { timer_.Start(milliseconds); }
        void Stop() override { timer_.Stop(); }

      private:
        TLoopTimer timer_;
    };
};
