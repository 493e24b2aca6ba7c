// Drawing: colours, fonts, brushes, pens, bitmaps and the canvas a control paints on.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/Drawing.h"
#include "platform/core/Classes.h"
#include "platform/winapi/WinGdi.h"

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clNone = 0x1FFFFFFF;

inline constexpr TColor RGB(int r, int g, int b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
// The RGB value of a colour; system colours take the classic desktop scheme's values.
TColor ColorToRGB(TColor color);
// A colour as a description writes it: a name (clMaroon, clBtnFace, ...) or a number.
TColor ReadColor(const TPropValue& value);

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;
using TFontCharset = Byte;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A font: face, height, style, colour and character set, with a handle standing for all of it.
// Setting the handle takes over the request behind it (escapement included).
class TFont : public TPersistent {
    ZELMAR_CLASS(TFont)
  public:
    TFont();
    ~TFont() override;

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& value);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return height_; }
    void SetHeight(int value);
    // Points at 96 dots per inch.
    int Size() const;
    void SetSize(int value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset value);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value);

    // The font's request as a handle; the font owns it, and it stays valid until the font
    // changes or dies.
    HFONT Handle() const;
    // Takes over the request behind `font` (face, height, style, escapement ...); the font does
    // not own that handle.
    void SetHandle(HFONT font);
    // The request this font stands for.
    const LOGFONT& LogFont() const { return request_; }

    // Runs after every change.
    std::function<void()> OnChange;

    void Assign(const TPersistent& source) override;
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  private:
    void Changed();
    AnsiString name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    LOGFONT request_{};
    mutable HFONT handle_ = nullptr;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TPersistent {
    ZELMAR_CLASS(TBrush)
  public:
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TPen : public TPersistent {
    ZELMAR_CLASS(TPen)
  public:
    TColor Color = clBlack;
    int Width = 1;
};

class TPicture;

// A picture of pixels. Loaded from the program's resources ("bitmaps/<NAME>.bmp"), with the
// versions drawn by hand for larger display scales that the program carries beside it
// ("bitmaps/<NAME>_150.bmp" for 150 %); drawn with the colour of its bottom-left pixel
// transparent when Transparent is set.
class TBitmap : public TPersistent {
    ZELMAR_CLASS(TBitmap)
  public:
    TBitmap();
    ~TBitmap() override;
    bool Empty() const;
    int Width() const;
    int Height() const;
    // The RGB colour of a pixel; clNone outside the picture.
    TColor Pixel(int X, int Y) const;
    // The colour drawn as transparent: the bottom-left pixel's.
    TColor TransparentColor() const;
    // The bitmap resource `name` of the program; raises EReadError when there is none.
    void LoadFromResourceName(HINSTANCE instance, const AnsiString& name);
    // A picture from the bytes of an image file (BMP, PNG); false when they hold none.
    bool LoadFromBytes(const AnsiString& bytes);
    std::function<void()> OnChange;

    void Assign(const TPersistent& source) override;
    // Picture = resource 'NAME'.
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

    // The backend's picture behind the bitmap; nullptr for an empty one.
    const TPicture* Picture() const { return picture_.get(); }
    // The picture to draw at a display scale (in hundredths: 150 at 144 DPI), never stretched:
    // the version for the largest scale up to it, the bitmap's own picture below the first.
    // Width and Height stay those of the bitmap's own picture at every scale.
    const TPicture* PictureFor(int percent) const;
    // The scales a bitmap resource may have versions for.
    static constexpr int Scales[] = {125, 150, 200};

  private:
    std::shared_ptr<const TPicture> picture_;
    // By scale, ascending.
    std::vector<std::pair<int, std::shared_ptr<const TPicture>>> scaled_;
};

class TDrawingSurface;

// What a control paints with, valid while it paints. Its font, brush and pen are read at each
// drawing call. Measuring works at any time.
class TCanvas : public TPersistent {
    ZELMAR_CLASS(TCanvas)
  public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return font_.get(); }
    TBrush* Brush() const { return brush_.get(); }
    TPen* Pen() const { return pen_.get(); }

    // Fills the rectangle (right and bottom edges excluded) with the brush, unless it is clear.
    void FillRect(const TRect& rect);
    // Moves the pen; LineTo draws to the point, the point itself excluded.
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // Draws the text with its top-left reference point at X, Y, turned about that point by the
    // font's escapement; the brush fills behind it unless clear. An ampersand is drawn as is.
    void TextOut(int X, int Y, const AnsiString& text);
    // The text's width and height (ascent plus descent) in the current font, unturned.
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    // One line of text inside `rect`, placed by the alignment and layout and clipped to the
    // rectangle; with `prefix` a "&" underlines the next letter ("&&" draws one).
    void TextRect(const TRect& rect, const AnsiString& text, TAlignment alignment,
                  TTextLayout layout, bool prefix);
    // Draws the bitmap with its top-left corner at X, Y; its transparent colour is left out.
    void Draw(int X, int Y, const TBitmap& bitmap);

    // The backend attaches the surface being painted for the duration of a paint.
    TDrawingSurface* Surface() const { return surface_; }
    void SetSurface(TDrawingSurface* surface) { surface_ = surface; }

  private:
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TPen> pen_;
    TDrawingSurface* surface_ = nullptr;
    int penX_ = 0;
    int penY_ = 0;
};

// Draws `width` nested one-pixel frames from the rectangle's edge inwards: left and top sides in
// `topColor`, right and bottom sides in `bottomColor`; leaves `rect` shrunk by `width` on every
// side. Width 0 draws nothing.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);
