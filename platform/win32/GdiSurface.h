// A control's drawing surface over the device context of its WM_PAINT.
#pragma once

#include "platform/backend/DrawingSurface.h"
#include "platform/win32/NativeGdi.h"

// Each canvas call is converted by GdiSurface.cpp into system terms and handed to one painter.
class TGdiSurface : public TDrawingSurface {
  public:
    explicit TGdiSurface(HDC dc) : painter_(dc) {}
    void FillRect(const TRect& rect, TColor color) override;
    void TextOut(int X, int Y, const AnsiString& text, const LOGFONT& font, TColor color,
                 std::optional<TColor> background) override;
    void TextRect(const TRect& rect, const AnsiString& text, const LOGFONT& font, TColor color,
                  TAlignment alignment, TTextLayout layout, bool prefix) override;
    void Draw(int X, int Y, const TBitmap& bitmap) override;

  private:
    // Every drawing call ends up here, built on the device context given to the constructor.
    win32::TGdiPainter painter_;
};
