// Forms: creation from the description, showing and closing, the published properties.
#include "platform/controls/Form.h"

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"
#include "platform/winapi/WinGdi.h"

void ReadRootDescription(TComponent& root) {
    const AnsiString path = AnsiString("descriptions/") + root.ClassName();
    const auto text = Toolkit().FindResource(path);
    if (!text) throw EReadError("the program carries no description " + path);
    TReader(root, path).Read(*text);
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    RegisterControlClasses();
    SetParentColor(false);
    SetParentFont(false);
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    ApplyWindowFlags();
}

TForm::TForm(TComponent* AOwner, int) : TForm(AOwner) {
    readDescription_ = false;
}

TForm::~TForm() = default;

void TForm::AfterConstruction() {
    if (readDescription_) ReadRootDescription(*this);
    creating_ = false;
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            Application.HandleException(this);
        }
    }
    UpdateShowing();
}

void TForm::Loaded() {
    TWinControl::Loaded();
    Realign();
}

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TForm::Close() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application.MainForm == this) {
        Application.Terminate();
    } else if (action == caHide || action == caMinimize) {
        Hide();
    } else {
        Release();
    }
}

void TForm::Release() {
    Surface().CallLater([this] { std::unique_ptr<TForm> doomed(this); });
}

void TForm::UpdateShowing() {
    TControlSurface& surface = Surface();
    if (creating_ || ComponentState().Contains(csLoading)) return;
    if (Visible() == surface.Showing()) return;
    if (!Visible()) {
        surface.SetShowing(false);
        if (OnHide) OnHide(this);
        return;
    }
    if (OnShow) OnShow(this);
    if (!Visible()) return;  // OnShow hid it again
    if (position_ == poScreenCenter || position_ == poDesktopCenter) {
        if (const std::optional<TRect> area = WorkArea()) {
            SetBounds(area->Left + (area->Width() - Width()) / 2,
                      area->Top + (area->Height() - Height()) / 2, Width(), Height());
        }
    }
    surface.SkipTaskbar();
    surface.SetShowing(true);
}

void TForm::TextChanged() {
    Surface().SetCaption(Caption());
}

void TForm::ApplyWindowFlags() {
    // Tool windows and dialogs have a close button only.
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    const bool plain = !tool && borderStyle_ != bsDialog;
    const bool systemMenu = borderIcons_.Contains(biSystemMenu);
    TWindowFrame frame;
    frame.TitleBar = borderStyle_ != bsNone;
    frame.CloseButton = frame.TitleBar && systemMenu;
    frame.MinimizeButton = frame.CloseButton && plain && borderIcons_.Contains(biMinimize);
    frame.MaximizeButton = frame.CloseButton && plain && borderIcons_.Contains(biMaximize);
    Surface().SetFrame(frame);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons value) {
    borderIcons_ = value;
    ApplyWindowFlags();
}

bool TForm::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    if (name == "BorderStyle") {
        SetBorderStyle(static_cast<TFormBorderStyle>(value.AsEnum(
            {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})));
    } else if (name == "BorderIcons") {
        if (value.Kind != TPropValue::Set) throw EReadError("expected a set");
        TBorderIcons icons;
        for (const AnsiString& item : value.Items) {
            TPropValue member;
            member.Kind = TPropValue::Identifier;
            member.Text = item;
            icons.Include(static_cast<TBorderIcon>(
                member.AsEnum({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"})));
        }
        SetBorderIcons(icons);
    } else if (name == "Position") {
        SetPosition(static_cast<TPosition>(value.AsEnum(
            {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
             "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})));
    } else if (name == "OnCreate") {
        OnCreate = reader.Handler<TNotifyEvent>(value);
    } else if (name == "OnShow") {
        OnShow = reader.Handler<TNotifyEvent>(value);
    } else if (name == "OnHide") {
        OnHide = reader.Handler<TNotifyEvent>(value);
    } else if (name == "OnClose") {
        OnClose = reader.Handler<TCloseEvent>(value);
    } else if (name == "OnCloseQuery") {
        OnCloseQuery = reader.Handler<TCloseQueryEvent>(value);
    } else if (name == "PixelsPerInch" || name == "TextHeight" || name == "OldCreateOrder") {
        // Designer bookkeeping: the layout is in pixels at 96 dots per inch already.
    } else {
        return TWinControl::WriteProperty(name, value, reader);
    }
    return true;
}
