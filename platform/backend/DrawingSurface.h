// What a canvas draws on: the backend's surface of the control being painted, and the measuring
// of text, which works at any time.
#pragma once

#include <optional>

#include "platform/controls/Canvas.h"

// A control's surface for the duration of one paint. Colours may be system colours.
class TDrawingSurface {
  public:
    virtual ~TDrawingSurface() = default;
    // Fills the rectangle, its right and bottom edges excluded.
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // The text in `font` with its top-left reference point at X, Y, turned about that point by
    // the font's escapement; `background`, when given, fills the text's box behind it.
    virtual void TextOut(int X, int Y, const AnsiString& text, const LOGFONT& font, TColor color,
                         std::optional<TColor> background) = 0;
    // One line of text placed inside `rect` and clipped to it; with `prefix` a "&" underlines
    // the next letter ("&&" draws one).
    virtual void TextRect(const TRect& rect, const AnsiString& text, const LOGFONT& font,
                          TColor color, TAlignment alignment, TTextLayout layout, bool prefix) = 0;
    // The picture with its top-left corner at X, Y, its transparent colour left out.
    virtual void Draw(int X, int Y, const TBitmap& bitmap) = 0;
};

// The width of the text in `font`, unturned.
int TextWidthIn(const LOGFONT& font, const AnsiString& text);
// The height of a line in `font`: ascent plus descent.
int LineHeightIn(const LOGFONT& font);
