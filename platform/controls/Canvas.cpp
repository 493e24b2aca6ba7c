// Colours, fonts, the canvas over the backend's drawing surface; Frame3D.
#include "platform/controls/Canvas.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/backend/DrawingSurface.h"
#include "platform/backend/Toolkit.h"
#include "platform/core/Loader.h"

namespace {
// A colour's name as a form writes it, with its value; ReadColor searches these in order.
struct TNamedColor {
    const char* name;
    TColor color;
};
constexpr TNamedColor kColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clNone", clNone},
};
}  // namespace

// A colour with every clSystemColor bit set is a system colour whose low byte picks the entry; any
// other keeps its low 24 bits, as RGB builds them. System colours answer fixed values here, not
// the desktop's, and an index with no case gets the button face's grey.
TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) != clSystemColor) return color & 0xFFFFFF;
    switch (color & 0xFF) {
        case 5:  // window
            return RGB(255, 255, 255);
        case 8:   // window text
        case 18:  // button text
        case 23:  // tooltip text
            return RGB(0, 0, 0);
        case 13:  // highlight
            return RGB(0, 0, 128);
        case 14:  // highlight text
        case 20:  // button highlight
            return RGB(255, 255, 255);
        case 15:  // button face
            return RGB(212, 208, 200);
        case 16:  // button shadow
        case 17:  // grey text
            return RGB(128, 128, 128);
        case 21:  // dark 3D shadow
            return RGB(64, 64, 64);
        case 22:  // 3D light
            return RGB(212, 208, 200);
        case 24:  // tooltip background
            return RGB(255, 255, 225);
        default:
            return RGB(212, 208, 200);
    }
}

// An integer is the colour itself; an identifier must equal one of kColors' names exactly, case
// included, or EReadError names it.
TColor ReadColor(const TPropValue& value) {
    if (value.Kind == TPropValue::Integer) return static_cast<TColor>(value.IntValue);
    const AnsiString& name = value.AsIdentifier();
    for (const TNamedColor& c : kColors) {
        if (name == c.name) return c.color;
    }
    throw EReadError("unknown colour '" + name + "'");
}

TFont::TFont() {
    Changed();
}

TFont::~TFont() {
    if (handle_) FreeFontHandle(handle_);
}

void TFont::SetName(const AnsiString& value) {
    name_ = value;
    Changed();
}

void TFont::SetHeight(int value) {
    height_ = value;
    Changed();
}

int TFont::Size() const {
    return (-height_ * 72 + (height_ < 0 ? -48 : 48)) / 96;
}

// Points to pixels at 96 per inch, negative to ask for character height: 8 gives -(768 + 36) / 72,
// truncated to -11.
void TFont::SetSize(int value) {
    SetHeight(-(value * 96 + 36) / 72);
}

void TFont::SetStyle(TFontStyles value) {
    style_ = value;
    Changed();
}

void TFont::SetColor(TColor value) {
    color_ = value;
    // The colour is no part of the request; the handle stays.
    if (OnChange) OnChange();
}

void TFont::SetCharset(TFontCharset value) {
    charset_ = value;
    Changed();
}

void TFont::SetPitch(TFontPitch value) {
    pitch_ = value;
    Changed();
}

// Every setter but SetColor lands here and rebuilds the whole request from the members, so nothing
// of an earlier request survives. The zeroed request and a copy of at most LF_FACESIZE - 1
// characters keep the face name null-ended, cutting a longer one. The old handle goes at once.
void TFont::Changed() {
    request_ = LOGFONT{};
    request_.lfHeight = height_;
    request_.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    request_.lfItalic = style_.Contains(fsItalic);
    request_.lfUnderline = style_.Contains(fsUnderline);
    request_.lfStrikeOut = style_.Contains(fsStrikeOut);
    request_.lfCharSet = charset_;
    request_.lfPitchAndFamily = pitch_ == fpFixed      ? FIXED_PITCH
                                : pitch_ == fpVariable ? VARIABLE_PITCH
                                                       : DEFAULT_PITCH;
    std::strncpy(request_.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
    if (handle_) FreeFontHandle(std::exchange(handle_, nullptr));
    if (OnChange) OnChange();
}

// Made on the first call after a change, so several changes in a row cost one handle, not one
// each.
HFONT TFont::Handle() const {
    if (!handle_) handle_ = NewFontHandle(request_);
    return handle_;
}

// A handle whose request is unknown leaves the font as it was. The request is copied before the
// font's own handle is freed, in case font is that handle; strnlen bounds a name that fills the
// array without a null. Weights from FW_BOLD up count as bold; pitch_ is not read back while
// request_ takes the handle's request whole.
void TFont::SetHandle(HFONT font) {
    const LOGFONT* request = FontHandleRequest(font);
    if (!request) return;
    const LOGFONT taken = *request;
    name_.assign(taken.lfFaceName, strnlen(taken.lfFaceName, LF_FACESIZE));
    height_ = taken.lfHeight;
    style_ = {};
    if (taken.lfWeight >= FW_BOLD) style_.Include(fsBold);
    if (taken.lfItalic) style_.Include(fsItalic);
    if (taken.lfUnderline) style_.Include(fsUnderline);
    if (taken.lfStrikeOut) style_.Include(fsStrikeOut);
    charset_ = taken.lfCharSet;
    if (handle_) FreeFontHandle(std::exchange(handle_, nullptr));
    request_ = taken;
    if (OnChange) OnChange();
}

// Copies every member, the colour too, and the request; the handle is not shared, and a new one is
// made on the next Handle call.
void TFont::Assign(const TPersistent& source) {
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (!font) return TPersistent::Assign(source);
    name_ = font->name_;
    height_ = font->height_;
    style_ = font->style_;
    color_ = font->color_;
    charset_ = font->charset_;
    pitch_ = font->pitch_;
    if (handle_) FreeFontHandle(std::exchange(handle_, nullptr));
    request_ = font->request_;
    if (OnChange) OnChange();
}

bool TFont::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TFont> properties{
        {"Name", [](TFont& font, const TPropValue& v, TReader&) { font.SetName(v.AsString()); }},
        {"Height", [](TFont& font, const TPropValue& v,
                      TReader&) { font.SetHeight(static_cast<int>(v.AsInteger())); }},
        {"Color", [](TFont& font, const TPropValue& v, TReader&) { font.SetColor(ReadColor(v)); }},
        {"Charset",
         [](TFont& font, const TPropValue& v, TReader&) {
             // An integer is the code itself; a name's place in AsEnum's list picks the code at
             // the same place in codes, so both lists keep one order.
             if (v.Kind == TPropValue::Integer) {
                 font.SetCharset(static_cast<TFontCharset>(v.IntValue));
                 return;
             }
             constexpr TFontCharset codes[] = {ANSI_CHARSET, DEFAULT_CHARSET, SYMBOL_CHARSET,
                                               OEM_CHARSET};
             font.SetCharset(codes[v.AsEnum(
                 {"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET", "OEM_CHARSET"})]);
         }},
        {"Style",
         [](TFont& font, const TPropValue& v, TReader&) {
             TFontStyles styles;
             // Each name's index is cast to TFontStyle, so the list keeps the enumeration's order;
             // the new set replaces the old one whole.
             for (const int style :
                  v.AsEnumSet({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})) {
                 styles.Include(static_cast<TFontStyle>(style));
             }
             font.SetStyle(styles);
         }},
    };
    return properties.Write(*this, name, value, reader) ||
           TPersistent::WriteProperty(name, value, reader);
}

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      brush_(std::make_unique<TBrush>()),
      pen_(std::make_unique<TPen>()) {}

TCanvas::~TCanvas() = default;

// Nothing is drawn without a surface, as outside painting, or with a clear brush.
void TCanvas::FillRect(const TRect& rect) {
    if (surface_ && brush_->Style != bsClear) surface_->FillRect(rect, brush_->Color);
}

void TCanvas::MoveTo(int X, int Y) {
    penX_ = X;
    penY_ = Y;
}

// Bresenham's line with one error term for both axes, each pixel a 1 by 1 fill in the pen colour.
// From (0, 0) to (3, 1): dx 3, dy -1, err 2; it plots (0, 0), (1, 0), (2, 1) and stops at (3, 1).
// A line to its own start draws nothing, and the pen moves even without a surface.
void TCanvas::LineTo(int X, int Y) {
    if (surface_) {
        // Every pixel of the line but its end point, as the original platform drew lines.
        int x = penX_, y = penY_;
        const int dx = std::abs(X - x), sx = x < X ? 1 : -1;
        const int dy = -std::abs(Y - y), sy = y < Y ? 1 : -1;
        int err = dx + dy;
        while (x != X || y != Y) {
            surface_->FillRect(Rect(x, y, x + 1, y + 1), pen_->Color);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    penX_ = X;
    penY_ = Y;
}

// The brush colour fills behind the text unless the brush is clear; then no background is passed.
void TCanvas::TextOut(int X, int Y, const AnsiString& text) {
    if (!surface_) return;
    std::optional<TColor> background;
    if (brush_->Style != bsClear) background = brush_->Color;
    surface_->DrawString(X, Y, text, FontRequestOf(font_->LogFont()), font_->Color(), background);
}

int TCanvas::TextWidth(const AnsiString& text) const {
    return Toolkit().TextWidth(FontRequestOf(font_->LogFont()), text);
}

// The text is not looked at: any string answers the font's line height.
int TCanvas::TextHeight(const AnsiString&) const {
    return Toolkit().LineHeight(FontRequestOf(font_->LogFont()));
}

void TCanvas::TextRect(const TRect& rect, const AnsiString& text, TAlignment alignment,
                       TTextLayout layout, bool prefix) {
    if (!surface_ || text.empty()) return;
    surface_->TextRect(rect, text, FontRequestOf(font_->LogFont()), font_->Color(), alignment,
                       layout, prefix);
}

// Placed at the bitmap's base size; the surface names the scale it draws at and takes PictureFor's
// picture, through a lambda that serves only during this call.
void TCanvas::Draw(int X, int Y, const TBitmap& bitmap) {
    if (!surface_ || bitmap.Empty()) return;
    surface_->Draw(Rect(X, Y, X + bitmap.Width(), Y + bitmap.Height()),
                   [&](int percent) -> const TPicture& { return *bitmap.PictureFor(percent); });
}

// Each pass draws one ring and moves rect one pixel in on every side, so 23 by 22 with width 1
// comes back 21 by 20. The bottom line runs to Left - 1 so that, its end left out, it still
// reaches Left.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    for (int i = 0; i < width; ++i) {
        const int right = rect.Right - 1;
        const int bottom = rect.Bottom - 1;
        // Left side upwards and top side rightwards, then right side down and bottom side left;
        // each line leaves out its end point, so the corners top-right and bottom-left get the
        // bottom colour.
        canvas->Pen()->Color = topColor;
        canvas->MoveTo(rect.Left, bottom);
        canvas->LineTo(rect.Left, rect.Top);
        canvas->LineTo(right, rect.Top);
        canvas->Pen()->Color = bottomColor;
        canvas->MoveTo(right, rect.Top);
        canvas->LineTo(right, bottom);
        canvas->LineTo(rect.Left - 1, bottom);
        InflateRect(rect, -1, -1);
    }
}
