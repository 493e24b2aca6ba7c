// Panels and timers.
#pragma once

#include "platform/backend/Toolkit.h"
#include "platform/controls/Controls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with bevels, a border and an optional caption.
//   client area for aligned children = ClientRect less BorderWidth, less BevelWidth for each
//   bevel that is not bvNone.
//   painting (Paint, overridable): outer bevel, border in Color, inner bevel, fill, caption
//   centred vertically and placed by Alignment.
class TPanel : public TWinControl {
    ZELMAR_CLASS(TPanel)
  public:
    explicit TPanel(TComponent* AOwner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

    void Paint() override;
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  protected:
    void AdjustClientRect(TRect& rect) const override;

  private:
    void BordersChanged();
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

// Calls OnTimer every Interval milliseconds while Enabled. Setting Enabled to the value it has
// does nothing; switching it on starts a full interval; switching it off drops a tick that is
// due. Ticks come in nested loops (modal dialogs, menus) too. An exception leaving OnTimer goes
// to the application's error box.
class TTimer : public TComponent {
    ZELMAR_CLASS(TTimer)
  public:
    explicit TTimer(TComponent* AOwner);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    Cardinal Interval() const { return interval_; }
    // A new interval restarts a running timer.
    void SetInterval(Cardinal value);
    TNotifyEvent OnTimer;

    // What a tick does.
    virtual void Timer();

    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  private:
    void UpdateTimer();
    void Tick();
    bool enabled_ = true;
    Cardinal interval_ = 1000;
    std::unique_ptr<TToolkitTimer> ticker_ = Toolkit().MakeTimer([this] { Tick(); });
};
