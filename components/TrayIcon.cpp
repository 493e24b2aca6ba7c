// TTrayIcon: keeps one notify record and sends it to the shell on the writes that ask for it.
#include "components/TrayIcon.h"

#include <cstring>

#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"

namespace {
// The comma expression yields a bool, so registering the class by name happens while statics are
// initialised, before any description is read.
const bool registered = (RegisterClass<TTrayIcon>(), true);
}  // namespace

// The hidden window's handler captures this, so the window must be freed before the object goes;
// the destructor does that last.
TTrayIcon::TTrayIcon(TComponent* AOwner)
    : TComponent(AOwner),
      NotifyWindow(AllocateHWnd([this](TMessage& message) { TrayWndProc(message); })),
      icon_(std::make_unique<TIcon>()) {}

TTrayIcon::~TTrayIcon() {
    // At design time ShowDesigning says whether the icon is up, at run time Active, matching what
    // SetShowDesigning and SetActive send.
    if (Designing() ? showDesigning_ : active_) DeleteIcon();
    icon_.reset();
    // DeleteIcon runs first because the shell names the icon by this window's handle and uID 0.
    DeallocateHWnd(NotifyWindow);
}

void TTrayIcon::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    // At design time only the flag is kept; the shell sees Active at run time only.
    if (Designing()) return;
    if (value) {
        AddIcon();
    } else {
        DeleteIcon();
    }
}

void TTrayIcon::SetShowDesigning(bool value) {
    // Outside design time the flag is ignored, so ShowDesigning never puts an icon up in a running
    // program.
    if (!Designing() || value == showDesigning_) return;
    showDesigning_ = value;
    if (value) {
        AddIcon();
    } else {
        DeleteIcon();
    }
}

void TTrayIcon::SetIcon(TIcon* value) {
    // Assigning the held icon to itself would read and write the same object, so it is skipped.
    if (value == icon_.get()) return;
    // No picture empties the icon, as assigning nothing to a picture does.
    const TIcon none;
    icon_->Assign(value ? *value : none);
    ModifyIcon();
}

void TTrayIcon::SetToolTip(const AnsiString& value) {
    // At most 62 characters are kept, so the copy in FillNotifyData leaves a terminating zero in
    // szTip.
    toolTip_ = value.substr(0, TrayToolTipLength);
    ModifyIcon();
}

void TTrayIcon::FillNotifyData() {
    // The first-form size makes the shell read only those fields; uID stays 0, as the window holds
    // one icon.
    NotifyData.cbSize = NOTIFYICONDATA_V1_SIZE;
    NotifyData.hWnd = NotifyWindow;
    NotifyData.uID = 0;
    NotifyData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    NotifyData.uCallbackMessage = WM_TRAYNOTIFY;
    NotifyData.hIcon = icon_->Handle();
    // Zeroing first ends the tip with a zero, whatever a longer earlier tip left behind.
    std::memset(NotifyData.szTip, 0, sizeof NotifyData.szTip);
    std::memcpy(NotifyData.szTip, toolTip_.data(), toolTip_.size());
}

void TTrayIcon::AddIcon() {
    FillNotifyData();
    Shell_NotifyIcon(NIM_ADD, &NotifyData);
    // A description puts its picture into the icon without a write of Icon; with no tooltip
    // to follow, this refresh is what shows that picture.
    if (toolTip_.empty()) PostMessage(NotifyWindow, WM_TRAYREFRESH, 0, 0);
}

void TTrayIcon::ModifyIcon() {
    FillNotifyData();
    // While inactive only the record changes; AddIcon refills it anyway when SetActive puts the
    // icon up.
    if (active_) Shell_NotifyIcon(NIM_MODIFY, &NotifyData);
}

void TTrayIcon::DeleteIcon() {
    // The record as last filled supplies hWnd and uID, which are all the shell needs to find the
    // icon.
    Shell_NotifyIcon(NIM_DELETE, &NotifyData);
}

void TTrayIcon::ShowBalloon(const AnsiString& Title, const AnsiString& Text) {
    if (!active_ || Designing()) return;
    // The value-initialised record gives uID 0, the icon's own, and the terminating zeros that the
    // copies below leave room for.
    NOTIFYICONDATA balloon{};
    balloon.cbSize = NOTIFYICONDATA_V2_SIZE;
    balloon.hWnd = NotifyWindow;
    balloon.uFlags = NIF_INFO;
    balloon.dwInfoFlags = NIIF_INFO;
    Title.copy(balloon.szInfoTitle, sizeof balloon.szInfoTitle - 1);
    Text.copy(balloon.szInfo, sizeof balloon.szInfo - 1);
    Shell_NotifyIcon(NIM_MODIFY, &balloon);
}

void TTrayIcon::DoRightClick() {
    TPoint at;
    GetCursorPos(&at);
    if (PopupMenu) {
        // The application window comes to the front before the menu opens, so that a click
        // elsewhere closes the menu.
        SetForegroundWindow(Application.Handle());
        Application.ProcessMessages();
        PopupMenu->Popup(at.X, at.Y);
    }
    // Fires with or without a menu, with the cursor in screen coordinates and no shift state.
    if (OnRightClick) OnRightClick(this, mbRight, {}, at.X, at.Y);
}

void TTrayIcon::TrayWndProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_TRAYREFRESH:
            // A copy is passed, not the member SetToolTip assigns; the refill carries the icon
            // handle loaded after AddIcon.
            SetToolTip(AnsiString(toolTip_));
            break;
        // The shell takes the picture at the size for the new DPI.
        case WM_DPICHANGED:
            ModifyIcon();
            break;
        case WM_TRAYNOTIFY:
            // In the first form of the callback, LParam is the mouse message that happened over
            // the icon.
            switch (Message.LParam) {
                case WM_LBUTTONUP:
                    if (OnClick) OnClick(this);
                    break;
                case WM_LBUTTONDBLCLK:
                    if (OnDblClick) OnDblClick(this);
                    break;
                case WM_RBUTTONUP:
                    DoRightClick();
                    break;
                default:
                    break;
            }
            break;
        default:
            Message.Result =
                DefWindowProc(NotifyWindow, Message.Msg, Message.WParam, Message.LParam);
    }
}

bool TTrayIcon::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    // Each known name goes through its setter so that the shell hears of the change; Icon is not
    // here, as PropertyObject hands it out.
    if (name == "Active") {
        SetActive(value.AsBoolean());
    } else if (name == "ShowDesigning") {
        SetShowDesigning(value.AsBoolean());
    } else if (name == "ToolTip") {
        SetToolTip(value.AsString());
    } else if (name == "OnClick") {
        OnClick = reader.Handler<TNotifyEvent>(value);
    } else if (name == "OnDblClick") {
        OnDblClick = reader.Handler<TNotifyEvent>(value);
    } else if (name == "OnRightClick") {
        OnRightClick = reader.Handler<TMouseEvent>(value);
    } else if (name == "PopupMenu") {
        // The reader resolves the name later; a component that is not a popup menu leaves
        // PopupMenu null.
        reader.ReferTo(value, [this](TComponent* c) { PopupMenu = dynamic_cast<TPopupMenu*>(c); });
    } else {
        return TComponent::WriteProperty(name, value, reader);
    }
    return true;
}

TPersistent* TTrayIcon::PropertyObject(const AnsiString& name) {
    // A description fills the held icon in place, bypassing SetIcon, so no ModifyIcon follows.
    return name == "Icon" ? icon_.get() : TComponent::PropertyObject(name);
}
