// Forms: the top-level windows of the program, each set up from its window description.
#pragma once

#include "platform/controls/Controls.h"

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// A top-level window. Hidden when created; kept out of the taskbar and the window switcher (the
// original platform gave forms no taskbar button of their own).
//
// Creation (AfterConstruction) reads the description compiled in under the class name
// (resources/descriptions/<ClassName>), then runs OnCreate; an exception in OnCreate goes to the
// application's error box and creation goes on.
class TForm : public TWinControl {
    ZELMAR_CLASS(TForm)
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    void AfterConstruction() override;
    void Loaded() override;

    // Visible and brought to the front. OnShow runs each time the form goes from hidden to
    // visible, before it appears.
    void Show();
    // OnClose (Action caHide; caNone keeps the form); the main form's closing ends the program,
    // another form hides.
    void Close();

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  protected:
    void UpdateShowing() override;
    void TextChanged() override;

  private:
    void ApplyWindowFlags();
    bool creating_ = true;  // until OnCreate has run, the form is not shown
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
};
