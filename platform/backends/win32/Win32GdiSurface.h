// A control's drawing surface over the device context of its WM_PAINT, through GDI. The canvas
// draws in lengths; the surface draws them at the scale of the window's area, fonts at their
// point size for its DPI and pictures in the version drawn for its scale.
#pragma once

#include "platform/backend/DrawingSurface.h"
#include "platform/backends/win32/Win32Scale.h"

// Draws on the context for as long as it lives, and leaves the context's font, colours and
// clipping as it found them.
class TGdiSurface : public TDrawingSurface {
  public:
    // At 96 DPI unless told.
    explicit TGdiSurface(HDC dc, const win32::TAreaScale& area = {});
    ~TGdiSurface() override;
    TGdiSurface(const TGdiSurface&) = delete;
    TGdiSurface& operator=(const TGdiSurface&) = delete;

    void FillRect(const TRect& rect, TColor color) override;
    void DrawString(int X, int Y, const AnsiString& text, const backend::TFontRequest& font,
                    TColor color, std::optional<TColor> background) override;
    void TextRect(const TRect& rect, const AnsiString& text, const backend::TFontRequest& font,
                  TColor color, TAlignment alignment, TTextLayout layout, bool prefix) override;
    void Draw(const TRect& place,
              const std::function<const TPicture&(int percent)>& version) override;

  private:
    win32::TBox BoxOf(const TRect& rect) const;

    HDC dc_;
    int saved_;
    win32::TAreaScale area_;
};
