// Forms: creation from the description, showing and closing, the published properties.
#include "platform/controls/Form.h"

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"
#include "platform/winapi/WinGdi.h"

// The path is "descriptions/" plus the class name; for a class TMainForm it is
// "descriptions/TMainForm". A missing file throws before anything is read.
void ReadRootDescription(TComponent& root) {
    const AnsiString path = AnsiString("descriptions/") + root.ClassName();
    const auto text = Toolkit().EmbeddedFile(path);
    if (!text) throw EReadError("the program carries no description " + path);
    TReader(root, path).Read(*text);
}

// The control classes are registered before any description can name them. Hidden and 320 by 240,
// with the default frame applied: with bsSizeable and all three icons it has a title bar, close,
// minimize and maximize.
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    RegisterControlClasses();
    SetParentColor(false);
    SetParentFont(false);
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    ApplyWindowFlags();
}

TForm::~TForm() = default;

// The description is read while creating_ still blocks showing. An EReadError from it propagates
// to the caller. An exception in OnCreate is reported and creation goes on, and the final
// UpdateShowing shows the form only if it is then Visible.
void TForm::AfterConstruction() {
    ReadRootDescription(*this);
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

// Once every child's bounds are read, the aligned children are laid out again.
void TForm::Loaded() {
    TWinControl::Loaded();
    Realign();
}

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

// OnClose may set Action to caNone, which cancels the close. Otherwise the main form ends the
// program instead of hiding.
void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application.MainForm == this) {
        Application.Terminate();
    } else {
        Hide();
    }
}

// Nothing happens while creating or loading, or when the window already matches Visible. Hiding
// skips OnShow. Centering example: a work area of 0, 0, 1920 by 1040 and a 320 by 240 form give
// Left 800 and Top 400. All other positions keep the current bounds.
void TForm::UpdateShowing() {
    TControlSurface& surface = Surface();
    if (creating_ || ComponentState().Contains(csLoading)) return;
    if (Visible() == surface.Showing()) return;
    if (!Visible()) {
        surface.SetShowing(false);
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
    // The taskbar is skipped before the window is mapped.
    surface.SkipTaskbar();
    surface.SetShowing(true);
}

// This replaces the base TextChanged, which only invalidates; a form's caption goes to the
// window's title.
void TForm::TextChanged() {
    Surface().SetCaption(Caption());
}

// bsNone gives no title bar and so no buttons. Without biSystemMenu there is no close button and
// therefore no minimize or maximize. With bsDialog and the default icons, only the close button
// appears.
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

// Each setter applies the frame at once.
void TForm::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons value) {
    borderIcons_ = value;
    ApplyWindowFlags();
}

bool TForm::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    // PixelsPerInch, TextHeight and OldCreateOrder are the designer's bookkeeping: the layout is
    // in pixels at 96 dots per inch already.
    static const auto ignored = [](TForm&, const TPropValue&, TReader&) {};
    static const TPropertyTable<TForm> properties{
        {"BorderStyle",
         [](TForm& form, const TPropValue& v, TReader&) {
             form.SetBorderStyle(static_cast<TFormBorderStyle>(
                 v.AsEnum({"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                           "bsSizeToolWin"})));
         }},
        {"BorderIcons",
         [](TForm& form, const TPropValue& v, TReader&) {
             // Each name's position in the list is cast to TBorderIcon, so the list follows the
             // enum's order.
             TBorderIcons icons;
             for (const int icon :
                  v.AsEnumSet({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"})) {
                 icons.Include(static_cast<TBorderIcon>(icon));
             }
             form.SetBorderIcons(icons);
         }},
        {"Position",
         [](TForm& form, const TPropValue& v, TReader&) {
             // Only stored here. UpdateShowing uses it each time the form goes from hidden to
             // shown.
             form.SetPosition(static_cast<TPosition>(v.AsEnum(
                 {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                  "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})));
         }},
        {"OnCreate", [](TForm& form, const TPropValue& v,
                        TReader& r) { form.OnCreate = r.Handler<TNotifyEvent>(v); }},
        {"OnShow", [](TForm& form, const TPropValue& v,
                      TReader& r) { form.OnShow = r.Handler<TNotifyEvent>(v); }},
        {"PixelsPerInch", ignored},
        {"TextHeight", ignored},
        {"OldCreateOrder", ignored},
    };
    return properties.Write(*this, name, value, reader) ||
           TWinControl::WriteProperty(name, value, reader);
}
