// The drawing surface and pictures over QPainter and QImage; font requests become QFonts here.
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "platform/backend/Host.h"
#include "platform/backends/qt/QtCanvasFonts.h"
#include "platform/backends/qt/QtPainterSurface.h"
#include "platform/backends/qt/QtPictures.h"
#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/QtToolkit.h"

// Turns the backend's drawing requests into QPainter and QImage calls. Colours pass through the
// host's ColorToRGB and are unpacked with red in the lowest byte, green in the next and blue in
// the third. Font requests become QFonts with pixel sizes, and the toolkit measures text through
// the same QFontOf, so measured widths match what is drawn. TPainterSurface draws fills, rotated
// strings, aligned text and centred pictures on the painter it wraps. Bitmaps decode to RGB32
// pictures whose transparency mask is built on their first draw, and icon files decode to every
// image they hold.
QColor QColorOf(TColor color) {
    const TColor rgb = Host().ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QFont QFontOf(const backend::TFontRequest& request) {
    QString face =
        QString::fromLatin1(request.Face.data(), static_cast<qsizetype>(request.Face.size()));
    // No metric twin of this bitmap face exists here; the stand-in keeps its pixel height.
    if (face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        face = QStringLiteral("Liberation Sans");
    }
    QFont font(face);
    // Zero or less means normal weight (400); anything else is held to 100..900, so 1000 becomes
    // 900.
    const int weight = request.Weight <= 0 ? 400 : std::clamp(request.Weight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(request.Italic);
    font.setUnderline(request.Underline);
    font.setStrikeOut(request.StrikeOut);
    // A negative height is the character height itself, so -11 gives an 11-pixel font.
    if (request.Height < 0) {
        font.setPixelSize(-request.Height);
    } else if (request.Height > 0) {
        // A cell height: ascent and descent together, so the character height is less.
        font.setPixelSize(request.Height);
        // If the font's line height overshoots the asked cell, the size is scaled down in
        // proportion: Height 16 with a measured cell of 19 gives 16*16/19 = 13 pixels, and never
        // less than 1.
        const int cell = QFontMetrics(font).height();
        if (cell > request.Height) {
            font.setPixelSize(std::max(1, request.Height * request.Height / cell));
        }
    } else {
        // A height of 0 falls back to 13 pixels.
        font.setPixelSize(13);
    }
    return font;
}

namespace {
// Width and height are clamped at 0, so a rect whose right or bottom lies before its left or top
// becomes empty rather than negative.
QRect QRectOf(const TRect& r) {
    return QRect(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
}
}  // namespace

void TPainterSurface::FillRect(const TRect& rect, TColor color) {
    painter_.fillRect(QRectOf(rect), QColorOf(color));
}

void TPainterSurface::DrawString(int X, int Y, const AnsiString& text,
                                 const backend::TFontRequest& font, TColor color,
                                 std::optional<TColor> background) {
    // X and Y are the top-left of the text cell, and the baseline lies one ascent below it. The
    // background box is the string's advance by the line height, drawn after the rotation so that
    // it turns with the text.
    const QFont qfont = QFontOf(font);
    const QFontMetrics metrics(qfont);
    const QString s = ToQString(text);
    // save and restore keep the translation and rotation from reaching later drawing on the same
    // painter; an Escapement of 900 turns the text by -90 degrees, so it reads upwards.
    painter_.save();
    painter_.translate(X, Y);
    // Escapement is counter-clockwise in tenths of a degree; y grows downwards here.
    painter_.rotate(-font.Escapement / 10.0);
    if (background) {
        painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()),
                          QColorOf(*background));
    }
    painter_.setFont(qfont);
    painter_.setPen(QColorOf(color));
    painter_.drawText(0, metrics.ascent(), s);
    painter_.restore();
}

int TQtToolkit::TextWidth(const backend::TFontRequest& font, const AnsiString& text) {
    return QFontMetrics(QFontOf(font)).horizontalAdvance(ToQString(text));
}

int TQtToolkit::LineHeight(const backend::TFontRequest& font) {
    return QFontMetrics(QFontOf(font)).height();
}

void TPainterSurface::TextRect(const TRect& rect, const AnsiString& text,
                               const backend::TFontRequest& font, TColor color,
                               TAlignment alignment, TTextLayout layout, bool prefix) {
    // Always one line; with prefix, Qt shows an "&"-marked character as a mnemonic. Any alignment
    // or layout other than the ones named centres the text.
    int flags = Qt::TextSingleLine | (prefix ? Qt::TextShowMnemonic : 0);
    flags |= alignment == taLeftJustify    ? Qt::AlignLeft
             : alignment == taRightJustify ? Qt::AlignRight
                                           : Qt::AlignHCenter;
    flags |= layout == tlTop      ? Qt::AlignTop
             : layout == tlBottom ? Qt::AlignBottom
                                  : Qt::AlignVCenter;
    painter_.save();
    // The clip keeps text that is too long from painting outside rect.
    painter_.setClipRect(QRectOf(rect));
    painter_.setFont(QFontOf(font));
    painter_.setPen(QColorOf(color));
    painter_.drawText(QRectOf(rect), flags, ToQString(text));
    painter_.restore();
}

void TPainterSurface::Draw(const TRect& place,
                           const std::function<const TPicture&(int percent)>& version) {
    // On a device of more pixels than the painter's units (a scaled screen), the version drawn
    // for its scale, each of its pixels one of the device's (never stretched), centred where the
    // bitmap's own picture would cover.
    const qreal ratio = painter_.device() ? painter_.device()->devicePixelRatioF() : 1.0;
    // The device ratio as a percent, rounded: a ratio of 1.5 asks for the 150 version.
    const int percent = static_cast<int>(std::lround(ratio * 100));
    const auto& picture = static_cast<const TQtPicture&>(version(percent));
    // The mask is built once per picture and kept in masked for later draws.
    if (picture.masked.isNull()) {
        const QImage& image = picture.image;
        picture.masked = image.convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel's colour counts as transparent: every pixel of exactly that colour
        // becomes 0, fully clear.
        const QRgb clear = image.pixel(0, image.height() - 1);
        for (int y = 0; y < picture.masked.height(); ++y) {
            for (int x = 0; x < picture.masked.width(); ++x) {
                if (image.pixel(x, y) == clear) picture.masked.setPixel(x, y, 0);
            }
        }
    }
    // The ratio is never taken below 1, so on devices of 1 or less the image keeps one pixel per
    // unit. For example, a 32x32 version at ratio 2 covers 16x16 units, and in a 20-wide place its
    // left edge sits 2 units in.
    const qreal scale = std::max<qreal>(ratio, 1.0);
    picture.masked.setDevicePixelRatio(scale);
    const QSizeF size = QSizeF(picture.masked.size()) / scale;
    painter_.drawImage(QPointF(place.Left + (place.Width() - size.width()) / 2,
                               place.Top + (place.Height() - size.height()) / 2),
                       picture.masked);
}

// Data Qt cannot load gives nullptr. Converting to RGB32 drops any alpha, so only the colour-keyed
// mask in Draw decides transparency.
std::shared_ptr<const TPicture> TQtToolkit::DecodeBitmap(const AnsiString& bytes) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
        return nullptr;
    }
    return std::make_shared<TQtPicture>(image.convertToFormat(QImage::Format_RGB32));
}

// Every image of the file: a tray or a window takes the one made for its size.
std::shared_ptr<const TPicture> qt::DecodeIcon(const AnsiString& bytes) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    QList<QImage> images;
    // The loop stops at the first image the reader cannot jump to. One unreadable image makes the
    // whole result null, and so does a file with no images.
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        QImage image = reader.read();
        if (image.isNull()) return nullptr;
        images.push_back(std::move(image));
    }
    if (images.isEmpty()) return nullptr;
    return std::make_shared<TQtPicture>(std::move(images));
}
