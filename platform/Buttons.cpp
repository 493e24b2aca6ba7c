// Speed buttons: drawing and the pressed state.
#include "platform/Buttons.h"

#include "platform/core/Loader.h"

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), glyph_(std::make_unique<TBitmap>()) {
    // A new button is 23 by 22 pixels.
    SetBounds(0, 0, 23, 22);
    // Any change to the glyph, by Assign or by a description, repaints the button.
    glyph_->OnChange = [this] { Invalidate(); };
}

TSpeedButton::~TSpeedButton() {
    // The glyph outlives this body, so its handler is cleared before it could call Invalidate on a
    // button being destroyed.
    glyph_->OnChange = nullptr;
}

void TSpeedButton::SetGlyph(const TBitmap* value) {
    // A null glyph leaves the current one unchanged.
    if (value) glyph_->Assign(*value);
}

void TSpeedButton::SetFlat(bool value) {
    flat_ = value;
    Invalidate();
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    // An ordinary button has the system's button face whatever it sits on; a flat one lets its
    // parent's colour show.
    canvas->Brush()->Color = flat_ ? Color() : clBtnFace;
    canvas->Brush()->Style = bsSolid;
    canvas->FillRect(r);
    if (pressed_) {
        // A flat button shows no frame until pressed.
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    } else if (!flat_) {
        Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(canvas, r, clBtnFace, clBtnShadow, 1);
    }
    if (glyph_->Empty()) return;
    // The glyph is centred and moves one pixel right and down while pressed: a 16-wide glyph in 23
    // pixels starts at 3, or 4 pressed.
    const int shift = pressed_ ? 1 : 0;
    canvas->Draw((Width() - glyph_->Width()) / 2 + shift, (Height() - glyph_->Height()) / 2 + shift,
                 *glyph_);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // Only the left button presses; its release anywhere clears the state.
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
    // Descriptions load the glyph into this object directly.
    if (name == "Glyph") return glyph_.get();
    return TGraphicControl::PropertyObject(name);
}

bool TSpeedButton::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    if (name == "Flat") {
        SetFlat(value.AsBoolean());
        return true;
    }
    return TGraphicControl::WriteProperty(name, value, reader);
}
