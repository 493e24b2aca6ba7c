// TRotatedTextPanel: a panel that draws its caption turned by a whole number of degrees,
// placed inside its frame by the panel's Alignment read along the direction of the text.
#pragma once

#include "platform/controls/ExtCtrls.h"
#include "platform/winapi/WinGdi.h"
#include "platform/winapi/Windows.h"

class TRotatedTextPanel : public TPanel {
    ZELMAR_CLASS(TRotatedTextPanel)
  public:
    using TPanel::TPanel;

    // Degrees counter-clockwise from left-to-right reading, held in 0 to 359. A write does
    // not repaint.
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer Value);

    static long double SinDeg(long double Degrees);
    static long double CosDeg(long double Degrees);
    static void BevelColors(TBevelCut Bevel, TColor& TopColor, TColor& BottomColor);
    // The panel's font request turned by Angle, in "Times New Roman"; the caller owns it.
    HFONT CreateRotatedFont() const;
    // From the unturned text size W x H: the turned text's bounding box (from 0, 0) and the
    // position of the text origin inside it.
    void CalcTextExtent(int W, int H, TRect& Box, TPoint& Offset) const;
    // Where the turned text is drawn so that its box sits as Alignment asks.
    TPoint CalcTextOrigin(const TRect& Box, const TPoint& Offset) const;

    void Paint() override;
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  private:
    Integer FAngle = 0;
};
