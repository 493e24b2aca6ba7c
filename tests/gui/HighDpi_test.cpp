// Pictures on a screen of twice the pixels: a bitmap brings the versions drawn for larger
// scales, and the close cross on its button is the version drawn for 200 %, each of its pixels
// one of the screen's, not the 100 % cross pixel-doubled.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Picture.h"
#include "platform/backend/Toolkit.h"
#include "platform/backends/qt/QtPictures.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"
#include "tests/support/BareForm.h"
#include "tests/support/QtWidgetOf.h"

namespace {
// Qt reads the scale of its screens when the toolkit starts, which is after this.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

// The black pixels of a picture inside the smallest box around them, as rows of X and dots.
std::vector<std::string> Ink(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) row += (image.pixel(x, y) & 0xFFFFFF) ? '.' : 'X';
        rows.push_back(row);
    }
    return rows;
}

int SideAt(const TBitmap& bitmap, int percent) {
    return bitmap.PictureFor(percent)->Width();
}
}  // namespace

TEST(HighDpi, ABitmapBringsItsVersionsForLargerScales) {
    TBitmap cross;
    cross.LoadFromResourceName(nullptr, "BTN_CLOSE");
    // The version of the largest scale up to the one asked for: never one larger than the
    // screen's pixels allow, and the bitmap's own picture below the first.
    const struct {
        int percent;
        int side;
    } cases[] = {{100, 10}, {124, 10}, {125, 13}, {149, 13}, {150, 15},
                 {175, 15}, {200, 20}, {300, 20}, {50, 10}};
    for (const auto& c : cases) EXPECT_EQ(SideAt(cross, c.percent), c.side) << c.percent << " %";
    EXPECT_EQ(cross.Width(), 10) << "measured as drawn at 100 %";
    EXPECT_EQ(cross.Height(), 10);

    TBitmap copy;
    copy.Assign(cross);
    EXPECT_EQ(SideAt(copy, 200), 20) << "a copy keeps the versions";
    const auto bytes = Toolkit().EmbeddedFile("bitmaps/BTN_CLOSE_150.bmp");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(copy.LoadFromBytes(*bytes));
    EXPECT_EQ(SideAt(copy, 200), 15) << "a picture from bytes has no versions of the old one";
}

TEST(HighDpi, TheCloseCrossAtTwiceThePixelsIsTheOneDrawnForIt) {
    ASSERT_TRUE(scaled);
    Application.Initialize();
    std::unique_ptr<TForm> form(NewComponent<TBareForm>(&Application));
    TReader(*form, "test").Read(R"(object Form1: TBareForm
  BorderStyle = bsNone
  ClientWidth = 40
  ClientHeight = 40
  object Btn: TSpeedButton
    Left = 3
    Top = 4
    Width = 16
    Height = 16
    Glyph.Picture = resource 'BTN_CLOSE'
  end
end
)");
    form->Show();
    const auto* button = dynamic_cast<TSpeedButton*>(form->FindComponent("Btn"));
    ASSERT_NE(button, nullptr);
    const QImage shown = WidgetOf(*button)->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(32, 32)) << "the screen has twice the pixels";

    const std::vector<std::string> ink = Ink(shown);
    EXPECT_EQ(ink, Ink(ImagesOf(button->Glyph()->PictureFor(200)).value(0)));
    // What a stretched cross would show: the 100 % one with every pixel doubled.
    std::vector<std::string> doubled;
    for (const std::string& row : Ink(ImagesOf(button->Glyph()->Picture()).value(0))) {
        std::string wide;
        for (char c : row) wide += std::string(2, c);
        doubled.push_back(wide);
        doubled.push_back(wide);
    }
    EXPECT_NE(ink, doubled);
}
