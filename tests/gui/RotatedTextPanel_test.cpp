// The rotated text panel: angle writes, where the turned text goes, and what a paint draws.
#include "components/RotatedTextPanel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstring>

#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"
#include "platform/winapi/WinGdi.h"
#include "tests/support/BareForm.h"
#include "tests/support/QtWidgetOf.h"

namespace {

// Each test reads a fresh form holding one panel from the description; SetUp fails the test if no
// "Bar" of the right type comes out.
class RotatedTextPanel : public ::testing::Test {
  protected:
    // Runs once for the whole suite, before any SetUp builds a form.
    static void SetUpTestSuite() { Application.Initialize(); }
    void SetUp() override {
        form_ = NewComponent<TBareForm>(&Application);
        TReader(*form_, "test").Read(R"(object Form1: TBareForm
  BorderStyle = bsNone
  object Bar: TRotatedTextPanel
    Left = 0
    Top = 0
    Width = 22
    Height = 177
    Angle = 450
    Caption = 'Zelmar Status 1.1'
    Alignment = taLeftJustify
    BevelOuter = bvLowered
    BorderWidth = 4
    Color = clMaroon
    Font.Charset = ANSI_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsItalic]
  end
end
)");
        panel_ = dynamic_cast<TRotatedTextPanel*>(form_->FindComponent("Bar"));
        ASSERT_NE(panel_, nullptr);
    }
    // The unique_ptr deletes the form, and the panel with it, as it leaves scope.
    void TearDown() override { std::unique_ptr<TForm> doomed(form_); }

    // grab renders the panel's widget into a pixmap, turned into an image for pixel checks.
    QImage Render() { return WidgetOf(*panel_)->grab().toImage(); }
    // Renders, counting the fonts the paint makes and frees.
    struct TFontCounts {
        int Created = 0;
        int Deleted = 0;
    };
    QImage RenderCounting(TFontCounts& fonts) {
        // While counting lives, each font the paint makes or frees passes through the seam; the
        // override ends when RenderCounting returns.
        const TOverride counting(FontWatchSeam(), [&fonts](HFONT, bool made) {
            ++(made ? fonts.Created : fonts.Deleted);
        });
        return Render();
    }

    TForm* form_ = nullptr;
    TRotatedTextPanel* panel_ = nullptr;
};

TEST_F(RotatedTextPanel, AngleIsHeldIn0To359) {
    EXPECT_EQ(panel_->Angle(), 90);  // the description's 450
    // Writes are reduced by whole turns into 0..359: -90 becomes 270, -1 becomes 359, 450 becomes
    // 90, and 720 or -360 become 0.
    const std::pair<int, int> writes[] = {{-90, 270}, {-1, 359}, {359, 359}, {360, 0},
                                          {450, 90},  {720, 0},  {-360, 0}};
    for (auto [written, held] : writes) {
        panel_->SetAngle(written);
        EXPECT_EQ(panel_->Angle(), held) << written;
    }
}

// box is the turned text's bounding box, offset the text origin inside that box, and origin where
// that origin lands in the client area.
struct TPlacement {
    const char* name;
    int angle;
    TAlignment alignment;
    int clientWidth, clientHeight, borderWidth;  // bevel width 1
    int textWidth, textHeight;
    TRect box;
    TPoint offset, origin;
};

// Names each parameter by its case, so a failure shows "TitleBar" and not a byte dump.
void PrintTo(const TPlacement& p, std::ostream* os) {
    *os << p.name;
}

class Placement : public RotatedTextPanel, public ::testing::WithParamInterface<TPlacement> {};

// At 330 the text falls in the band of 0: the origin sits at the left edge, x = b = 1, while its
// box reaches 8 further left; WiderThanThePanel still centres, (100 - 131) / 2 = -15, so the
// origin may fall outside the client area.
TEST_P(Placement, BoxOffsetAndOrigin) {
    const TPlacement& p = GetParam();
    panel_->SetAngle(p.angle);
    panel_->SetAlignment(p.alignment);
    panel_->SetBorderWidth(p.borderWidth);
    // Set last, so the client size is in place when extent and origin are computed.
    panel_->SetBounds(0, 0, p.clientWidth, p.clientHeight);
    TRect box;
    TPoint offset;
    panel_->CalcTextExtent(p.textWidth, p.textHeight, box, offset);
    EXPECT_EQ(box, p.box);
    EXPECT_EQ(offset, p.offset);
    EXPECT_EQ(panel_->CalcTextOrigin(box, offset), p.origin);
}

// TitleBar: angle 90, b = 4 + 1 = 5; text 130 x 16 gives a 16 x 130 box with the origin at its
// bottom-left (0,130); across, (22 - 16) / 2 = 3, and left-justified text starts at the bottom,
// 177 - 5 = 172. TitleBarRight ends at the top instead: 5 + 130 = 135. Centred: (200 - 100) / 2 =
// 50 and (40 - 16) / 2 = 12. UpsideDown starts at 200 - 1 = 199, 12 + 16 = 28. Downwards centres:
// 3 + 16 = 19 and (177 - 130) / 2 = 23.
INSTANTIATE_TEST_SUITE_P(
    RotatedTextPanel, Placement,
    ::testing::Values(
        TPlacement{"TitleBar",
                   90,
                   taLeftJustify,
                   22,
                   177,
                   4,
                   130,
                   16,
                   {0, 0, 16, 130},
                   {0, 130},
                   {3, 172}},
        TPlacement{"TitleBarRight",
                   90,
                   taRightJustify,
                   22,
                   177,
                   4,
                   130,
                   16,
                   {0, 0, 16, 130},
                   {0, 130},
                   {3, 135}},
        TPlacement{"Centred", 0, taCenter, 200, 40, 0, 100, 16, {0, 0, 100, 16}, {0, 0}, {50, 12}},
        TPlacement{"UpsideDown",
                   180,
                   taLeftJustify,
                   200,
                   40,
                   0,
                   100,
                   16,
                   {0, 0, 100, 16},
                   {100, 16},
                   {199, 28}},
        TPlacement{
            "Downwards", 270, taCenter, 22, 177, 4, 130, 16, {0, 0, 16, 130}, {16, 0}, {19, 23}},
        TPlacement{"ClippedCorner",
                   330,
                   taLeftJustify,
                   200,
                   120,
                   0,
                   100,
                   16,
                   {0, 0, 95, 64},
                   {8, 0},
                   {1, 28}},
        TPlacement{"WiderThanThePanel",
                   0,
                   taCenter,
                   100,
                   40,
                   0,
                   131,
                   16,
                   {0, 0, 131, 16},
                   {0, 0},
                   {-15, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cell of the placement table on one panel, client 200 x 120 with border 3 and bevels of
// width 2 (b = 5), and a text of 100 x 16: the four directions with each alignment, both
// angles at each edge between two bands, and the same panel without any bevel, where b still
// counts the bevel width.
struct TCell {
    const char* name;
    int angle;
    TAlignment alignment;
    TRect box;
    TPoint offset, origin;
    // Off only in the last cell, which sets both bevels to bvNone.
    bool bevels = true;
};

void PrintTo(const TCell& c, std::ostream* os) {
    *os << c.name;
}

class Cell : public RotatedTextPanel, public ::testing::WithParamInterface<TCell> {};

// Only angle and alignment come from the cell; border, bevels, size and the 100 x 16 text are the
// same for all, so cells differ only by band and alignment.
TEST_P(Cell, BoxOffsetAndOrigin) {
    const TCell& c = GetParam();
    panel_->SetAngle(c.angle);
    panel_->SetAlignment(c.alignment);
    panel_->SetBorderWidth(3);
    panel_->SetBevelWidth(2);
    panel_->SetBevelOuter(c.bevels ? bvLowered : bvNone);
    panel_->SetBevelInner(c.bevels ? bvRaised : bvNone);
    panel_->SetBounds(0, 0, 200, 120);
    TRect box;
    TPoint offset;
    panel_->CalcTextExtent(100, 16, box, offset);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(panel_->CalcTextOrigin(box, offset), c.origin);
}

// At 0 the text lies at y = (120 - 16) / 2 = 52, x = 5 left, 200 - 5 - 100 = 95 right, 50 centred.
// At 90, x = (200 - 16) / 2 = 92 and y is 115, 105 or 110. The origin is the box corner plus
// offset: At180Left gives 95 + 100 = 195 and 52 + 16 = 68. At45 the turned text spans about 82
// each way and is still placed as at 0 (x = 5, y = 19 + 71 = 90); At46 already follows 90: x =
// (200 - 81) / 2 = 59, y = 115.
INSTANTIATE_TEST_SUITE_P(
    RotatedTextPanel, Cell,
    ::testing::Values(
        TCell{"At0Left", 0, taLeftJustify, {0, 0, 100, 16}, {0, 0}, {5, 52}},
        TCell{"At0Right", 0, taRightJustify, {0, 0, 100, 16}, {0, 0}, {95, 52}},
        TCell{"At0Centre", 0, taCenter, {0, 0, 100, 16}, {0, 0}, {50, 52}},
        TCell{"At90Left", 90, taLeftJustify, {0, 0, 16, 100}, {0, 100}, {92, 115}},
        TCell{"At90Right", 90, taRightJustify, {0, 0, 16, 100}, {0, 100}, {92, 105}},
        TCell{"At90Centre", 90, taCenter, {0, 0, 16, 100}, {0, 100}, {92, 110}},
        TCell{"At180Left", 180, taLeftJustify, {0, 0, 100, 16}, {100, 16}, {195, 68}},
        TCell{"At180Right", 180, taRightJustify, {0, 0, 100, 16}, {100, 16}, {105, 68}},
        TCell{"At180Centre", 180, taCenter, {0, 0, 100, 16}, {100, 16}, {150, 68}},
        TCell{"At270Left", 270, taLeftJustify, {0, 0, 16, 100}, {16, 0}, {108, 5}},
        TCell{"At270Right", 270, taRightJustify, {0, 0, 16, 100}, {16, 0}, {108, 15}},
        TCell{"At270Centre", 270, taCenter, {0, 0, 16, 100}, {16, 0}, {108, 10}},
        TCell{"At45", 45, taLeftJustify, {0, 0, 82, 82}, {0, 71}, {5, 90}},
        TCell{"At46", 46, taLeftJustify, {0, 0, 81, 83}, {0, 72}, {59, 115}},
        TCell{"At135", 135, taLeftJustify, {0, 0, 82, 82}, {71, 82}, {130, 115}},
        TCell{"At136", 136, taLeftJustify, {0, 0, 83, 81}, {72, 81}, {195, 100}},
        TCell{"At225", 225, taLeftJustify, {0, 0, 82, 82}, {82, 11}, {195, 30}},
        TCell{"At226", 226, taLeftJustify, {0, 0, 81, 83}, {81, 11}, {140, 5}},
        TCell{"At315", 315, taLeftJustify, {0, 0, 82, 82}, {11, 0}, {70, 5}},
        TCell{"At316", 316, taLeftJustify, {0, 0, 83, 81}, {11, 0}, {5, 19}},
        TCell{
            "At0RightWithoutBevels", 0, taRightJustify, {0, 0, 100, 16}, {0, 0}, {95, 52}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The font must carry the panel font's height, weight, italic and charset, with escapement 900, in
// tenths of a degree for the panel's angle of 90.
TEST_F(RotatedTextPanel, AsksForTimesNewRomanWithThePanelFontsSettings) {
    const HFONT font = panel_->CreateRotatedFont();
    LOGFONT request;
    // The non-zero fill means a byte GetObject leaves alone can't pass as zero, so the face name's
    // last byte being zero shows it was written.
    std::memset(&request, 0xAB, sizeof request);
    // Asks for only the first 60 bytes and needs exactly 60 back.
    ASSERT_EQ(GetObject(font, 60, &request), 60);
    EXPECT_STREQ(request.lfFaceName, "Times New Roman");
    EXPECT_EQ(request.lfFaceName[LF_FACESIZE - 1], '\0');
    EXPECT_EQ(request.lfHeight, -13);
    EXPECT_EQ(request.lfWeight, FW_BOLD);
    EXPECT_EQ(request.lfItalic, 1);
    EXPECT_EQ(request.lfUnderline, 0);
    EXPECT_EQ(request.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(request.lfEscapement, 900);
    EXPECT_EQ(request.lfOrientation, 0);
    EXPECT_EQ(request.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(request.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_TRUE(DeleteObject(font));
}

// Text pixels: near the white of the font against the maroon fill.
bool IsText(QRgb c) {
    // The white highlight of the outer bevel passes too, which is why TextPixels skips that ring;
    // the maroon fill and the grey shadow have red of at most 128 and fail.
    return qRed(c) > 200 && qGreen(c) > 120;
}

// The bounding box of the text pixels inside the frame; empty when there are none.
QRect TextPixels(const QImage& image, int frame) {
    // QRect |= unions each hit, so found grows to the smallest rectangle holding them all, and
    // stays empty when nothing hits.
    QRect found;
    for (int y = frame; y < image.height() - frame; ++y) {
        for (int x = frame; x < image.width() - frame; ++x) {
            if (IsText(image.pixel(x, y))) found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

TEST_F(RotatedTextPanel, PaintsBevelBorderFillAndTheTurnedTextInItsBox) {
    TFontCounts fonts;
    const QImage image = RenderCounting(fonts);
    // One font per paint, and it is freed again within the render.
    EXPECT_EQ(fonts.Created, 1);
    EXPECT_EQ(fonts.Deleted, 1);

    ASSERT_EQ(image.size(), QSize(22, 177));
    // A lowered outer bevel of width 1 draws shadow on the top and left edges and highlight on the
    // bottom and right.
    const QRgb shadow = qRgb(128, 128, 128), highlight = qRgb(255, 255, 255);
    const QRgb maroon = qRgb(128, 0, 0);
    EXPECT_EQ(image.pixel(0, 80), shadow);       // outer bevel, left side
    EXPECT_EQ(image.pixel(10, 0), shadow);       // top side
    EXPECT_EQ(image.pixel(21, 80), highlight);   // right side
    EXPECT_EQ(image.pixel(10, 176), highlight);  // bottom side
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(image.pixel(x, 5), maroon) << x;  // border
    EXPECT_EQ(image.pixel(10, 2), maroon);                                   // fill

    // Where the text must lie: its box, measured with the turned font as the paint measures.
    TCanvas measure;
    const HFONT turned = panel_->CreateRotatedFont();
    measure.Font()->SetHandle(turned);
    // Measured with the turned font, as the paint measures, so the box matches what was drawn.
    const int w = measure.TextWidth(panel_->Caption());
    const int h = measure.TextHeight(panel_->Caption());
    DeleteObject(turned);
    TRect box;
    TPoint offset;
    panel_->CalcTextExtent(w, h, box, offset);
    const TPoint origin = panel_->CalcTextOrigin(box, offset);
    // Subtracting the offset from the origin gives the box's top-left corner in client
    // coordinates.
    const QRect expected(origin.X - offset.X, origin.Y - offset.Y, box.Width(), box.Height());

    const QRect text = TextPixels(image, 1);
    ASSERT_FALSE(text.isEmpty());
    // One pixel of slack on each side allows for antialiased edges.
    EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(text))
        << "text " << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
        << " box " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
        << expected.height();
    // It reads upwards: long along y, starting near the lower border.
    EXPECT_GT(text.height(), 3 * text.width());
    // 177 - 5 = 172 is where left-justified text starts (border 4 plus bevel 1 above the bottom);
    // the text must reach within four pixels of it.
    EXPECT_GE(text.bottom(), 177 - 5 - 4);
}

TEST_F(RotatedTextPanel, EmptyCaptionDrawsNoText) {
    // With no caption the paint still makes and frees one font but draws only the fill, so a pixel
    // mid-panel stays maroon.
    panel_->SetCaption("");
    TFontCounts fonts;
    const QImage image = RenderCounting(fonts);
    EXPECT_EQ(fonts.Created, 1);
    EXPECT_EQ(fonts.Deleted, 1);
    EXPECT_TRUE(TextPixels(image, 1).isEmpty());
    EXPECT_EQ(image.pixel(10, 80), qRgb(128, 0, 0));
}

}  // namespace
