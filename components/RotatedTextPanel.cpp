// The rotated text panel: angle, turned font, the turned text's box and origin, painting.
#include "components/RotatedTextPanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Loader.h"

namespace {
// Window descriptions name the class; a form that publishes a field of it registers it too.
const bool registered = (RegisterClass<TRotatedTextPanel>(), true);

// Two pi, so that a degree is TwoPi / 360 radians.
constexpr long double TwoPi = 6.283185307179586476925286766559005768L;

// Halves go to the even neighbour (the default rounding mode).
int Round(long double x) {
    // For example, 2.5 gives 2 and 3.5 gives 4, where rounding half away from zero would give 3
    // and 4.
    return static_cast<int>(std::llrint(x));
}
}  // namespace

// Folds any angle into 0..359, so the quadrant tests in CalcTextOrigin see only that range. For
// example, -30 gives -30 % 360 = -30, plus 360 gives 330; 725 gives 5.
void TRotatedTextPanel::SetAngle(Integer Value) {
    FAngle = Value % 360;  // keeps the sign of Value
    if (FAngle < 0) FAngle += 360;
}

long double TRotatedTextPanel::SinDeg(long double Degrees) {
    return std::sin(Degrees * TwoPi / 360);
}

long double TRotatedTextPanel::CosDeg(long double Degrees) {
    return std::cos(Degrees * TwoPi / 360);
}

// A lowered bevel swaps the two colours, so its light edge is at the bottom and right.
void TRotatedTextPanel::BevelColors(TBevelCut Bevel, TColor& TopColor, TColor& BottomColor) {
    if (Bevel == bvLowered) {
        TopColor = clBtnShadow;
        BottomColor = clBtnHighlight;
    } else {
        TopColor = clBtnHighlight;
        BottomColor = clBtnShadow;
    }
}

// Copies the panel font's description and turns it by FAngle. The caller owns the returned handle
// and must delete it.
HFONT TRotatedTextPanel::CreateRotatedFont() const {
    LOGFONT LogFont{};
    GetObject(Font()->Handle(), sizeof(LogFont), &LogFont);
    // Escapement is counted in tenths of a degree.
    LogFont.lfEscapement = FAngle * 10;
    LogFont.lfQuality = PROOF_QUALITY;
    LogFont.lfPitchAndFamily = FIXED_PITCH;
    std::memset(LogFont.lfFaceName, 0, sizeof(LogFont.lfFaceName));
    std::strcpy(LogFont.lfFaceName, "Times New Roman");
    return CreateFontIndirect(&LogFont);
}

// Turns the text's W by H rectangle about its origin and takes the bounds of the four corners. Box
// is that bounding size, and Offset is how far the origin lies inside it. For example, at 90
// degrees with W 100 and H 20, A = 0, B = -100, C = 20 and D = 0. That makes Box 20 by 100 and
// Offset (0, 100): the text rises from the box's bottom.
void TRotatedTextPanel::CalcTextExtent(int W, int H, TRect& Box, TPoint& Offset) const {
    const int A = Round(CosDeg(FAngle) * W);
    const int B = Round(SinDeg(FAngle) * (-W));
    const int C = Round(SinDeg(FAngle) * H);
    const int D = Round(CosDeg(FAngle) * H);
    const int Left = std::min({0, A, A + C, C});
    const int Top = std::min({0, B, B + D, D});
    const int Right = std::max({0, A, A + C, C});
    const int Bottom = std::max({0, B, B + D, D});
    Box = Rect(0, 0, Right - Left, Bottom - Top);
    Offset = {std::abs(Left), std::abs(Top)};
}

TPoint TRotatedTextPanel::CalcTextOrigin(const TRect& Box, const TPoint& Offset) const {
    const int b = BorderWidth() + BevelWidth();
    const int CW = ClientWidth(), CH = ClientHeight();
    const int AW = CW - 2 * b, AH = CH - 2 * b;
    const int BW = Box.Width(), BH = Box.Height();
    const int OX = Offset.X, OY = Offset.Y;
    const TAlignment Align = Alignment();
    if (FAngle <= 45 || FAngle >= 316) {
        const int Y = (CH - BH) / 2 + OY;
        if (Align == taLeftJustify) return {b, Y};
        if (Align == taRightJustify) return {CW - b - BW, Y};
        return {b + (AW - BW) / 2, Y};
    }
    if (FAngle <= 135) {
        const int X = (CW - BW) / 2 + OX;
        // Left-justified text that rises starts at the bottom edge.
        if (Align == taLeftJustify) return {X, CH - b};
        if (Align == taRightJustify) return {X, b + BH};
        return {X, b + BH + (AH - BH) / 2};
    }
    if (FAngle <= 225) {
        const int Y = (CH - BH) / 2 + OY;
        if (Align == taLeftJustify) return {CW - b, Y};
        if (Align == taRightJustify) return {b + BW, Y};
        return {b + (AW + BW) / 2, Y};
    }
    const int X = (CW - BW) / 2 + OX;
    if (Align == taLeftJustify) return {X, b};
    if (Align == taRightJustify) return {X, CH - b - BH};
    return {X, b + (AH - BH) / 2};
}

void TRotatedTextPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect R = ClientRect();
    TColor TopColor, BottomColor;
    if (BevelOuter() != bvNone) {
        BevelColors(BevelOuter(), TopColor, BottomColor);
        Frame3D(canvas, R, TopColor, BottomColor, BevelWidth());
    }
    Frame3D(canvas, R, Color(), Color(), BorderWidth());
    if (BevelInner() != bvNone) {
        BevelColors(BevelInner(), TopColor, BottomColor);
        Frame3D(canvas, R, TopColor, BottomColor, BevelWidth());
    }
    canvas->Brush()->Color = Color();
    canvas->Brush()->Style = bsSolid;
    canvas->FillRect(R);
    // Clear brush: TextOut leaves the filled background showing around the glyphs.
    canvas->Brush()->Style = bsClear;

    // The canvas draws with the turned font from here to TextOut; it lets go of it before the
    // font is destroyed, also when drawing fails.
    canvas->Font()->Assign(*Font());
    struct TTurnedFont {
        TCanvas* canvas;
        const TFont* panelFont;
        HFONT handle;
        ~TTurnedFont() {
            canvas->Font()->Assign(*panelFont);
            DeleteObject(handle);
        }
    } turned{canvas, Font(), CreateRotatedFont()};
    canvas->Font()->SetHandle(turned.handle);

    // Measured with the turned font selected, so these are the text's unturned width and height.
    const int W = canvas->TextWidth(Caption());
    const int H = canvas->TextHeight(Caption());
    TRect Box;
    TPoint Offset;
    CalcTextExtent(W, H, Box, Offset);
    const TPoint Origin = CalcTextOrigin(Box, Offset);
    canvas->TextOut(Origin.X, Origin.Y, Caption());
}

bool TRotatedTextPanel::WriteProperty(const AnsiString& name, const TPropValue& value,
                                      TReader& reader) {
    if (name == "Angle") {
        SetAngle(static_cast<Integer>(value.AsInteger()));
        return true;
    }
    return TPanel::WriteProperty(name, value, reader);
}
