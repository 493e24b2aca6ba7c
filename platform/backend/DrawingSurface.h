// What a canvas draws on: the backend's surface of the control being painted (text is measured
// by TToolkit::TextWidth, at any time).
#pragma once

#include <functional>
#include <optional>

#include "platform/backend/Drawing.h"
#include "platform/backend/Picture.h"

// A control's surface for the duration of one paint. Colours may be system colours.
class TDrawingSurface {
  public:
    virtual ~TDrawingSurface() = default;
    // Fills the rectangle, its right and bottom edges excluded.
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // The text in `font` with its top-left reference point at X, Y, turned about that point by
    // the font's escapement; `background`, when given, fills the text's box behind it.
    virtual void DrawString(int X, int Y, const AnsiString& text, const backend::TFontRequest& font,
                            TColor color, std::optional<TColor> background) = 0;
    // One line of text placed inside `rect` and clipped to it; with `prefix` a "&" underlines
    // the next letter ("&&" draws one).
    virtual void TextRect(const TRect& rect, const AnsiString& text,
                          const backend::TFontRequest& font, TColor color, TAlignment alignment,
                          TTextLayout layout, bool prefix) = 0;
    // A picture covering `place` at the scale of 100 %, its transparent colour (the bottom-left
    // pixel's) left out: `version` answers the picture to draw at a display scale (in
    // hundredths), never stretched but centred in `place`.
    virtual void Draw(const TRect& place,
                      const std::function<const TPicture&(int percent)>& version) = 0;
};
