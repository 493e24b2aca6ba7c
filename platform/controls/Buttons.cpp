// Speed buttons: drawing and the pressed state.
#include "platform/controls/Buttons.h"

#include "platform/core/Loader.h"

// 23 by 22 is the starting size; the glyph's OnChange repaints the button whenever a picture is
// loaded or assigned.
TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), glyph_(std::make_unique<TBitmap>()) {
    SetBounds(0, 0, 23, 22);
    glyph_->OnChange = [this] { Invalidate(); };
}

// Cleared first: the callback holds this, and the glyph lives on until the members are destroyed.
TSpeedButton::~TSpeedButton() {
    glyph_->OnChange = nullptr;
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    // The system's button face, whatever the button sits on.
    canvas->Brush()->Color = clBtnFace;
    canvas->Brush()->Style = bsSolid;
    canvas->FillRect(r);
    // Frame3D shrinks r at each call, so the second raised line lies inside the first and the
    // glyph's area is what remains.
    if (pressed_) {
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    } else {
        Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(canvas, r, clBtnFace, clBtnShadow, 1);
    }
    if (glyph_->Empty()) return;
    // Centred in the whole control: a 16 by 16 glyph in 23 by 22 sits at 3, 3, or at 4, 4 while
    // pressed.
    const int shift = pressed_ ? 1 : 0;
    canvas->Draw((Width() - glyph_->Width()) / 2 + shift, (Height() - glyph_->Height()) / 2 + shift,
                 *glyph_);
}

// Only the left button presses; every button's event still goes on to the base class.
void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        pressed_ = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

TPersistent* TSpeedButton::PropertyObject(const AnsiString& name) {
    static const TPropertyTable<TSpeedButton> properties{
        {"Glyph", nullptr,
         [](TSpeedButton& button) -> TPersistent* { return button.glyph_.get(); }},
    };
    if (TPersistent* object = properties.Read(*this, name)) return object;
    return TGraphicControl::PropertyObject(name);
}
