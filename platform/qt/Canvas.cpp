// The canvas and bitmaps over QPainter and QImage; font requests become QFonts here.
#include <QFontMetrics>
#include <QImage>

#include "platform/Canvas.h"
#include "platform/backend/Resources.h"
#include "platform/core/Loader.h"
#include "platform/qt/CanvasFonts.h"
#include "platform/qt/ControlWidget.h"
#include "platform/qt/Text.h"

// ColorToRGB turns the colour into plain RGB first; red sits in the low byte, green in the next
// and blue in the third, as RGB packs them, so 0x0000FF gives QColor(255, 0, 0).
QColor QColorOf(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The face name is read up to LF_FACESIZE characters, so a name that fills the array without a
// terminating NUL is still read correctly.
QFont QFontOf(const LOGFONT& request) {
    QString face =
        QString::fromLatin1(request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE));
    // No metric twin of this bitmap face exists here; the stand-in keeps its pixel height.
    if (face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        face = QStringLiteral("Liberation Sans");
    }
    QFont font(face);
    // A weight of zero or less takes FW_NORMAL; any other weight is clamped to 100..900, the range
    // QFont::Weight covers, so 1000 becomes 900.
    const int weight = request.lfWeight <= 0 ? FW_NORMAL : std::clamp(request.lfWeight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(request.lfItalic != 0);
    font.setUnderline(request.lfUnderline != 0);
    font.setStrikeOut(request.lfStrikeOut != 0);
    // A negative height is the character height in pixels, so -13 asks for 13 pixels.
    if (request.lfHeight < 0) {
        font.setPixelSize(-request.lfHeight);
    } else if (request.lfHeight > 0) {
        // A cell height: ascent and descent together, so the character height is less.
        font.setPixelSize(request.lfHeight);
        const int cell = QFontMetrics(font).height();
        // One proportional shrink, not a search: for a request of 16 whose measured cell is 19,
        // the size becomes 16*16/19 = 13; the max keeps tiny requests at 1 pixel or more, since
        // 1*1/2 would give 0.
        if (cell > request.lfHeight) {
            font.setPixelSize(std::max(1, request.lfHeight * request.lfHeight / cell));
        }
    } else {
        // A zero height takes a fixed size of 13 pixels.
        font.setPixelSize(13);
    }
    return font;
}

namespace {
// A rectangle whose Right lies left of its Left, or whose Bottom lies above its Top, becomes
// empty, so nothing is filled or drawn into it.
QRect QRectOf(const TRect& r) {
    return QRect(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
}
}  // namespace

// The canvas has a surface only while its control paints, so a fill at any other time does
// nothing; a clear brush fills nothing either.
void TCanvas::FillRect(const TRect& rect) {
    if (!surface_ || brush_->Style == bsClear) return;
    surface_->painter->fillRect(QRectOf(rect), QColorOf(brush_->Color));
}

// The line is stepped by Bresenham's integer method. From (0,0) to (3,1) it paints (0,0), (1,0)
// and (2,1) and stops when it reaches (3,1), so a line of zero length paints nothing.
void TCanvas::LineTo(int X, int Y) {
    if (surface_) {
        // Every pixel of the line but its end point, as the original platform drew lines.
        QPainter& p = *surface_->painter;
        const QColor color = QColorOf(pen_->Color);
        int x = penX_, y = penY_;
        const int dx = std::abs(X - x), sx = x < X ? 1 : -1;
        const int dy = -std::abs(Y - y), sy = y < Y ? 1 : -1;
        // dy is negative here, so err starts as the difference of the two spans; it tracks how far
        // the stepped pixel lies from the true line.
        int err = dx + dy;
        while (x != X || y != Y) {
            p.fillRect(x, y, 1, 1, color);
            const int e2 = 2 * err;
            // x steps when the doubled error reaches dy, and y steps when it stays within dx; on a
            // diagonal both step in the same pass.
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
    // The pen moves even without a surface, so a later LineTo still starts where this one ended.
    penX_ = X;
    penY_ = Y;
}

// (X, Y) is the top left of the text cell; the painter's transform is saved and restored around
// the rotation, so later drawing is not turned.
void TCanvas::TextOut(int X, int Y, const AnsiString& text) {
    if (!surface_) return;
    QPainter& p = *surface_->painter;
    const QFont font = QFontOf(font_->LogFont());
    const QFontMetrics metrics(font);
    const QString s = ToQString(text);
    p.save();
    p.translate(X, Y);
    // Escapement is counter-clockwise in tenths of a degree; y grows downwards here.
    p.rotate(-font_->LogFont().lfEscapement / 10.0);
    // An opaque brush fills the advance width by the line height in the rotated frame before the
    // text is drawn over it.
    if (brush_->Style != bsClear) {
        p.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()),
                   QColorOf(brush_->Color));
    }
    p.setFont(font);
    p.setPen(QColorOf(font_->Color()));
    // drawText places the baseline at the given y, so the ascent moves the baseline down and the
    // cell's top lands at Y.
    p.drawText(0, metrics.ascent(), s);
    p.restore();
}

// The QFont is built again from the font's LOGFONT on every call, so the width always follows the
// current font.
int TCanvas::TextWidth(const AnsiString& text) const {
    return QFontMetrics(QFontOf(font_->LogFont())).horizontalAdvance(ToQString(text));
}

// The text is ignored: every string has the line height of the current font.
int TCanvas::TextHeight(const AnsiString&) const {
    return QFontMetrics(QFontOf(font_->LogFont())).height();
}

// The text is drawn on one line and clipped to the rectangle; with prefix set, an "&" marks the
// next character as underlined.
void TCanvas::TextRect(const TRect& rect, const AnsiString& text, TAlignment alignment,
                       TTextLayout layout, bool prefix) {
    if (!surface_ || text.empty()) return;
    QPainter& p = *surface_->painter;
    int flags = Qt::TextSingleLine | (prefix ? Qt::TextShowMnemonic : 0);
    // Any alignment other than left or right justify centres the text.
    flags |= alignment == taLeftJustify    ? Qt::AlignLeft
             : alignment == taRightJustify ? Qt::AlignRight
                                           : Qt::AlignHCenter;
    // Any layout other than top or bottom centres the text vertically.
    flags |= layout == tlTop      ? Qt::AlignTop
             : layout == tlBottom ? Qt::AlignBottom
                                  : Qt::AlignVCenter;
    p.save();
    p.setClipRect(QRectOf(rect));
    p.setFont(QFontOf(font_->LogFont()));
    p.setPen(QColorOf(font_->Color()));
    p.drawText(QRectOf(rect), flags, ToQString(text));
    p.restore();
}

class TBitmapPrivate {
  public:
    QImage image;
    // Any new image clears this cache, so the mask is built again on the next draw.
    QImage masked;  // the image with its transparent colour cleared, made on first draw
};

// d_ is a pointer, so even a const bitmap can fill its masked cache here.
void TCanvas::Draw(int X, int Y, const TBitmap& bitmap) {
    if (!surface_ || bitmap.Empty()) return;
    TBitmapPrivate& b = *bitmap.d_;
    if (b.masked.isNull()) {
        b.masked = b.image.convertToFormat(QImage::Format_ARGB32);
        // The transparent colour is the bottom left pixel, the same pixel TransparentColor reads.
        const QRgb clear = b.image.pixel(0, b.image.height() - 1);
        for (int y = 0; y < b.masked.height(); ++y) {
            for (int x = 0; x < b.masked.width(); ++x) {
                // Each pixel matching that colour becomes 0, fully transparent; every other pixel
                // keeps the opaque value it had after conversion.
                if (b.image.pixel(x, y) == clear) b.masked.setPixel(x, y, 0);
            }
        }
    }
    surface_->painter->drawImage(X, Y, b.masked);
}

TBitmap::TBitmap() : d_(std::make_unique<TBitmapPrivate>()) {}
TBitmap::~TBitmap() = default;

bool TBitmap::Empty() const {
    return d_->image.isNull();
}

int TBitmap::Width() const {
    return d_->image.width();
}

int TBitmap::Height() const {
    return d_->image.height();
}

TColor TBitmap::Pixel(int X, int Y) const {
    // A point outside the image, or any point of an empty bitmap, gives clNone.
    if (!d_->image.valid(X, Y)) return clNone;
    const QRgb c = d_->image.pixel(X, Y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

TColor TBitmap::TransparentColor() const {
    // On an empty bitmap Height() - 1 is -1, so the result is clNone.
    return Pixel(0, Height() - 1);
}

bool TBitmap::LoadFromBytes(const AnsiString& bytes) {
    QImage image;
    // Qt chooses the decoder from the bytes themselves; a failed decode keeps the previous image
    // and raises no OnChange.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
        return false;
    }
    // Converting to RGB32 drops any alpha, so every pixel is opaque and the transparent colour in
    // Draw is compared on colour alone.
    d_->image = image.convertToFormat(QImage::Format_RGB32);
    d_->masked = QImage();
    if (OnChange) OnChange();
    return true;
}

void TBitmap::LoadFromResourceName(HINSTANCE, const AnsiString& name) {
    // Both a missing resource and one that will not decode throw the same EReadError.
    const auto bytes = FindResource("bitmaps/" + name + ".bmp");
    if (!bytes || !LoadFromBytes(*bytes)) {
        throw EReadError("the program carries no bitmap '" + name + "'");
    }
}

void TBitmap::Assign(const TPersistent& source) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
    // A source that is not a bitmap goes to the base class.
    if (!bitmap) return TPersistent::Assign(source);
    d_->image = bitmap->d_->image;
    d_->masked = QImage();
    if (OnChange) OnChange();
}

bool TBitmap::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    // In a form description, "Picture" holds the name of a resource, which is loaded at once.
    if (name == "Picture") {
        LoadFromResourceName(nullptr, value.AsResource());
        return true;
    }
    return TPersistent::WriteProperty(name, value, reader);
}
