// Speed buttons: a picture that clicks.
#pragma once

#include "platform/controls/Controls.h"

// A button drawn with its glyph centred (the glyph's bottom-left pixel colour transparent). It
// takes the presses on it, so the control beneath never sees them; OnClick runs when the left
// button is released over it. The button always shows its raised edge;
// while pressed it shows a lowered edge and the glyph one pixel down and right.
class TSpeedButton : public TGraphicControl {
    ZELMAR_CLASS(TSpeedButton)
  public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    TBitmap* Glyph() const { return glyph_.get(); }

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    TPersistent* PropertyObject(const AnsiString& name) override;

  private:
    std::unique_ptr<TBitmap> glyph_;
    bool pressed_ = false;
};
