// A control's drawing surface over the QPainter of its paint event.
#pragma once

#include <QPainter>

#include "platform/backend/DrawingSurface.h"

// Draws straight into the painter of the control's paint event, so it is usable only while that
// event runs.
class TPainterSurface : public TDrawingSurface {
  public:
    explicit TPainterSurface(QPainter& painter) : painter_(painter) {}
    void FillRect(const TRect& rect, TColor color) override;
    void DrawString(int X, int Y, const AnsiString& text, const backend::TFontRequest& font,
                    TColor color, std::optional<TColor> background) override;
    void TextRect(const TRect& rect, const AnsiString& text, const backend::TFontRequest& font,
                  TColor color, TAlignment alignment, TTextLayout layout, bool prefix) override;
    void Draw(const TRect& place,
              const std::function<const TPicture&(int percent)>& version) override;

  private:
    // A reference, not owned: the surface must not outlive the painter it was built on, and every
    // draw goes through that one painter's state.
    QPainter& painter_;
};
