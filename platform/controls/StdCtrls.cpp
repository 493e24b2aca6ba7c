// Labels: automatic size and drawing.
#include "platform/controls/StdCtrls.h"

#include "platform/core/Loader.h"

// These bounds hold until AdjustBounds replaces them. With AutoSize on, that happens after Loaded
// and after each text or font change.
TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

// Turning AutoSize on resizes the label at once. Turning it off keeps the current bounds, because
// AdjustBounds then returns early.
void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment value) {
    alignment_ = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    layout_ = value;
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    transparent_ = value;
    Invalidate();
}

// The access-key setting changes which characters are measured, so the size is recomputed before
// repainting.
void TLabel::SetShowAccelChar(bool value) {
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::TextChanged() {
    AdjustBounds();
    TGraphicControl::TextChanged();
}

void TLabel::FontChanged() {
    AdjustBounds();
    TGraphicControl::FontChanged();
}

void TLabel::AdjustBounds() {
    // While a description is still loading, the size is left alone. Loaded calls this again once
    // caption and font are both in.
    if (!autoSize_ || ComponentState().Contains(csLoading)) return;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(*Font());
    AnsiString shown;
    for (std::size_t i = 0; i < Caption().size(); ++i) {
        // With ShowAccelChar set, an "&" that has a character after it is dropped and that
        // character is kept: "&&File" measures as "&File", and a trailing "&" in "Save &" is kept.
        if (showAccelChar_ && Caption()[i] == '&' && i + 1 < Caption().size()) ++i;
        shown += Caption()[i];
    }
    const int width = canvas->TextWidth(shown);
    // An empty caption is measured as one space for its height, so an empty label keeps the height
    // of one line.
    const int height = canvas->TextHeight(shown.empty() ? AnsiString(" ") : shown);
    SetBounds(Left(), Top(), width, height);
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // A transparent label skips the fill and leaves what lies behind it showing.
    if (!transparent_) {
        canvas->Brush()->Color = Color();
        canvas->Brush()->Style = bsSolid;
        canvas->FillRect(r);
    }
    canvas->Brush()->Style = bsClear;
    canvas->Font()->Assign(*Font());
    canvas->TextRect(r, Caption(), alignment_, layout_, showAccelChar_);
}

bool TLabel::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TLabel> properties{
        {"AutoSize",
         [](TLabel& label, const TPropValue& v, TReader&) { label.SetAutoSize(v.AsBoolean()); }},
        {"Layout",
         [](TLabel& label, const TPropValue& v, TReader&) {
             label.SetLayout(static_cast<TTextLayout>(v.AsEnum({"tlTop", "tlCenter", "tlBottom"})));
         }},
    };
    // Names this table does not write fall through to TGraphicControl's handling.
    return properties.Write(*this, name, value, reader) ||
           TGraphicControl::WriteProperty(name, value, reader);
}
