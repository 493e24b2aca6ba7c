// TTrayIcon: one icon with a tooltip in the desktop's notification area, its mouse
// notifications turned into events and a popup menu.
#pragma once

#include <memory>

#include "platform/controls/Graphics.h"
#include "platform/controls/Menus.h"
#include "platform/core/Classes.h"
#include "platform/winapi/ShellApi.h"
#include "platform/winapi/Windows.h"

// The callback message the shell sends to NotifyWindow, and the deferred refresh AddIcon posts.
inline constexpr UINT WM_TRAYNOTIFY = WM_USER + 1;
inline constexpr UINT WM_TRAYREFRESH = WM_USER + 2;
// Longest tooltip kept; longer texts are cut.
inline constexpr std::size_t TrayToolTipLength = 62;

class TTrayIcon : public TComponent {
    ZELMAR_CLASS(TTrayIcon)
  public:
    // Create: a hidden message window and an empty icon; nothing goes to the shell yet.
    explicit TTrayIcon(TComponent* AOwner);
    // Destroy: takes the icon down when it is up, then frees the icon and the window.
    ~TTrayIcon() override;

    // Published, in this order.
    bool Active() const { return active_; }
    void SetActive(bool value);
    bool ShowDesigning() const { return showDesigning_; }
    void SetShowDesigning(bool value);
    TIcon* Icon() const { return icon_.get(); }
    // Copies the picture (a null one empties the icon) and shows it.
    void SetIcon(TIcon* value);
    const AnsiString& ToolTip() const { return toolTip_; }
    void SetToolTip(const AnsiString& value);
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnRightClick;
    TPopupMenu* PopupMenu = nullptr;  // not owned

    // A notice at the icon while it is up, shown once by the shell in place of one it still
    // shows: a balloon, or the desktop's notification. The title is cut to 63 characters, the
    // text to 255. Goes by a record of its own, in the second form, which the balloon needs.
    void ShowBalloon(const AnsiString& Title, const AnsiString& Text);

    NOTIFYICONDATA NotifyData{};
    HWND NotifyWindow;

    void FillNotifyData();
    void AddIcon();
    void ModifyIcon();
    void DeleteIcon();
    void DoRightClick();
    void TrayWndProc(TMessage& Message);

    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;
    TPersistent* PropertyObject(const AnsiString& name) override;

  private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }

    std::unique_ptr<TIcon> icon_;
    AnsiString toolTip_;
    bool active_ = false;
    bool showDesigning_ = false;
};
