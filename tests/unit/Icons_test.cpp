// The icon files themselves: one 32 x 32 image each in the standard 16 colours with a mask,
// the same monitor in all three outside its screen, MAINICON the UNKNOWN picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& name) {
    std::ifstream in(std::string(ZELMAR_ROOT) + "/resources/icons/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t U16(const Bytes& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

constexpr std::array<std::uint32_t, 16> kStandard = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// One decoded icon: RGB per pixel (top row first) and the mask (true = transparent).
struct Picture {
    std::vector<std::uint32_t> rgb;
    std::vector<bool> clear;
};

Picture Decode(const std::string& name) {
    const Bytes b = ReadFile(name);
    EXPECT_GT(b.size(), 22u) << name;
    if (b.size() <= 22) return {};
    EXPECT_EQ(U16(b, 2), 1u) << name << ": not an icon";
    EXPECT_EQ(U16(b, 4), 1u) << name << ": one image";
    EXPECT_EQ(b[6], 32) << name;
    EXPECT_EQ(b[7], 32) << name;
    const std::size_t dib = U32(b, 18);
    EXPECT_EQ(U32(b, dib + 4), 32u);
    EXPECT_EQ(U32(b, dib + 8), 64u) << name << ": colour rows and mask rows";
    EXPECT_EQ(U16(b, dib + 14), 4u) << name << ": 16 colours";
    const std::size_t palette = dib + U32(b, dib);
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < 16; ++i) {
        colours[i] = b.at(palette + 4 * i + 2) << 16 | b.at(palette + 4 * i + 1) << 8 |
                     b.at(palette + 4 * i);
    }
    EXPECT_THAT(colours, ::testing::UnorderedElementsAreArray(kStandard)) << name;
    const std::size_t xorAt = palette + 64, andAt = xorAt + 32 * 16;
    EXPECT_EQ(b.size(), andAt + 32 * 4) << name << ": a 1-bit mask follows the colours";
    Picture p;
    for (int y = 0; y < 32; ++y) {
        const int row = 31 - y;  // rows are stored bottom-up
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t pair = b.at(xorAt + row * 16 + x / 2);
            p.rgb.push_back(colours[x % 2 ? pair & 15 : pair >> 4]);
            p.clear.push_back(b.at(andAt + row * 4 + x / 8) >> (7 - x % 8) & 1);
        }
    }
    return p;
}

// The screen of the monitor, inclusive; the three pictures differ only inside it.
bool InScreen(int x, int y) {
    return x >= 5 && x <= 26 && y >= 5 && y <= 20;
}

int Count(const Picture& p, std::uint32_t colour) {
    int n = 0;
    for (int i = 0; i < 32 * 32; ++i) {
        if (InScreen(i % 32, i / 32) && p.rgb[i] == colour) ++n;
    }
    return n;
}

TEST(Icons, AreTheSameMonitorWithTheirOwnScreens) {
    const Picture on = Decode("ON.ico"), off = Decode("OFF.ico"), unknown = Decode("UNKNOWN.ico");
    ASSERT_EQ(on.rgb.size(), 1024u);
    ASSERT_EQ(off.rgb.size(), 1024u);
    ASSERT_EQ(unknown.rgb.size(), 1024u);
    int transparent = 0;
    for (int i = 0; i < 32 * 32; ++i) {
        const int x = i % 32, y = i / 32;
        transparent += on.clear[i];
        if (InScreen(x, y)) {
            EXPECT_FALSE(on.clear[i] || off.clear[i] || unknown.clear[i]) << x << "," << y;
            continue;
        }
        EXPECT_EQ(on.rgb[i], off.rgb[i]) << x << "," << y;
        EXPECT_EQ(on.rgb[i], unknown.rgb[i]) << x << "," << y;
        EXPECT_EQ(on.clear[i], off.clear[i]) << x << "," << y;
        EXPECT_EQ(on.clear[i], unknown.clear[i]) << x << "," << y;
    }
    EXPECT_GT(transparent, 100) << "the mask clears the corners and the sides of the foot";
    EXPECT_TRUE(on.clear[0] && on.clear[31 * 32]);
    // ON: bright green with black letters; OFF: maroon with white; UNKNOWN: maroon with green.
    EXPECT_GT(Count(on, 0x00FF00), 150);
    EXPECT_GT(Count(on, 0x000000), 60);
    EXPECT_GT(Count(off, 0x800000), 150);
    EXPECT_GT(Count(off, 0xFFFFFF), 40);
    EXPECT_GT(Count(unknown, 0x800000), 150);
    EXPECT_GT(Count(unknown, 0x00FF00), 30);
    EXPECT_EQ(Count(off, 0x00FF00) + Count(unknown, 0xFFFFFF) + Count(on, 0x800000), 0);
}

TEST(Icons, MainIconIsTheUnknownPicture) {
    EXPECT_EQ(ReadFile("MAINICON.ico"), ReadFile("UNKNOWN.ico"));
}

TEST(Icons, PaletteBitmapIs24By24In16Colours) {
    const Bytes b = ReadFile("TTRAYICON.bmp");
    ASSERT_GT(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 18), 24u);
    EXPECT_EQ(U32(b, 22), 24u);
    EXPECT_EQ(U16(b, 28), 4u);
}

}  // namespace
