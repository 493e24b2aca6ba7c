// Labels.
#pragma once

#include "platform/controls/Controls.h"

// One line of text. With AutoSize (the default) it takes the size of its text; Layout places
// the text vertically and Alignment horizontally. "&" underlines the next letter while
// ShowAccelChar is set. Not transparent by default: it fills its area with Color first.
class TLabel : public TGraphicControl {
    ZELMAR_CLASS(TLabel)
  public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);

    void Paint() override;
    void Loaded() override;
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  protected:
    void TextChanged() override;
    void FontChanged() override;

  private:
    void AdjustBounds();
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool showAccelChar_ = true;
};
