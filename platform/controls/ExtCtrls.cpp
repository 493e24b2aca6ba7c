// Panels: borders and bevels, their share of the client area, their drawing. Timers' settings.
#include "platform/controls/ExtCtrls.h"

#include "platform/controls/Dispatch.h"
#include "platform/core/Loader.h"

namespace {
// A lowered bevel puts the shadow colour on the top edge and the highlight on the bottom; every
// other cut, bvSpace included, gets the reverse.
void BevelColors(TBevelCut cut, TColor& top, TColor& bottom) {
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

// The position of a name in this list gives the enum value, so the list must follow the
// declaration order of TBevelCut.
TBevelCut ReadBevel(const TPropValue& value) {
    return static_cast<TBevelCut>(value.AsEnum({"bvNone", "bvLowered", "bvRaised", "bvSpace"}));
}
}  // namespace

// A new panel is 185 by 41 pixels, with a raised outer bevel 1 wide, so its aligned children get
// 183 by 39.
TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut value) {
    bevelOuter_ = value;
    BordersChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
    bevelInner_ = value;
    BordersChanged();
}

void TPanel::SetBevelWidth(int value) {
    bevelWidth_ = value;
    BordersChanged();
}

void TPanel::SetBorderWidth(int value) {
    borderWidth_ = value;
    BordersChanged();
}

void TPanel::SetAlignment(TAlignment value) {
    alignment_ = value;
    Invalidate();
}

// Border and bevel settings change the area AdjustClientRect leaves, so the aligned children are
// laid out again before the panel is redrawn.
void TPanel::BordersChanged() {
    Realign();
    Invalidate();
}

// Each bevel that is not bvNone takes another BevelWidth on every side. For example, BorderWidth 2
// and both bevels set with width 1 take 4 from each side, so 185 by 41 becomes 177 by 33.
void TPanel::AdjustClientRect(TRect& rect) const {
    InflateRect(rect, -borderWidth_, -borderWidth_);
    int bevels = 0;
    if (bevelOuter_ != bvNone) bevels += bevelWidth_;
    if (bevelInner_ != bvNone) bevels += bevelWidth_;
    InflateRect(rect, -bevels, -bevels);
}

// Draws the layers in the same order AdjustClientRect takes them off: outer bevel, border, inner
// bevel, then the fill and caption over the same rectangle r.
void TPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    TColor top, bottom;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, top, bottom);
        Frame3D(canvas, r, top, bottom, bevelWidth_);
    }
    // The border uses Color on both edges, so it shows flat in the panel's own colour.
    Frame3D(canvas, r, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, top, bottom);
        Frame3D(canvas, r, top, bottom, bevelWidth_);
    }
    canvas->Brush()->Color = Color();
    canvas->Brush()->Style = bsSolid;
    canvas->FillRect(r);
    // Without a caption only the fill is painted.
    if (Caption().empty()) return;
    // A clear brush keeps the text from painting a background over the fill just drawn.
    canvas->Brush()->Style = bsClear;
    canvas->Font()->Assign(*Font());
    canvas->TextRect(r, Caption(), alignment_, tlCenter, true);
}

bool TPanel::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    // Built once and shared by every panel; a name not in the table falls through to TWinControl.
    static const TPropertyTable<TPanel> properties{
        {"BevelOuter",
         [](TPanel& panel, const TPropValue& v, TReader&) { panel.SetBevelOuter(ReadBevel(v)); }},
        {"BevelInner",
         [](TPanel& panel, const TPropValue& v, TReader&) { panel.SetBevelInner(ReadBevel(v)); }},
        {"BorderWidth", [](TPanel& panel, const TPropValue& v,
                           TReader&) { panel.SetBorderWidth(static_cast<int>(v.AsInteger())); }},
        {"Alignment",
         [](TPanel& panel, const TPropValue& v, TReader&) {
             panel.SetAlignment(static_cast<TAlignment>(
                 v.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"})));
         }},
    };
    return properties.Write(*this, name, value, reader) ||
           TWinControl::WriteProperty(name, value, reader);
}

// ticker_ is already made by its member initializer, so a new timer starts at once with the
// defaults: enabled, every 1000 ms.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    UpdateTimer();
}

// An Interval of 0 leaves the ticker stopped even while Enabled.
void TTimer::UpdateTimer() {
    // Stopping drops a tick that is due; starting counts a whole interval from now.
    ticker_->Stop();
    if (enabled_ && interval_ > 0) ticker_->Start(static_cast<long>(interval_));
}

// The ticker is restarted before the handler runs, so SetEnabled(false) or SetInterval inside
// OnTimer acts on the restarted ticker. Once the program's end has begun, Dispatch skips the
// handler, but the ticker has still been restarted.
void TTimer::Tick() {
    // The next interval counts from this tick, as a repeating timer's would; what the handler
    // does to the timer (stop it, change its interval) comes after.
    UpdateTimer();
    Dispatch([this] { Timer(); });
}

// Returning early keeps a running timer's current count, so setting Enabled to true again does not
// push the next tick back.
void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal value) {
    if (value == interval_) return;
    interval_ = value;
    UpdateTimer();
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}

// Enabled goes through SetEnabled, so a description with Enabled false stops the ticker that the
// constructor started.
bool TTimer::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TTimer> properties{
        {"Enabled",
         [](TTimer& timer, const TPropValue& v, TReader&) { timer.SetEnabled(v.AsBoolean()); }},
        {"OnTimer", [](TTimer& timer, const TPropValue& v,
                       TReader& r) { timer.OnTimer = r.Handler<TNotifyEvent>(v); }},
    };
    return properties.Write(*this, name, value, reader) ||
           TComponent::WriteProperty(name, value, reader);
}
