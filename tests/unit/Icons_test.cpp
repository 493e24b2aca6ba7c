// The icon files themselves: a 32 x 32 image first, then one for each smaller size a tray asks
// for, each in the standard 16 colours with a mask; in every size the same monitor in all three
// outside its screen, MAINICON the UNKNOWN picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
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

// One decoded image: its size, RGB per pixel (top row first) and the mask (true = transparent).
struct Picture {
    int size = 0;
    std::vector<std::uint32_t> rgb;
    std::vector<bool> clear;
};

// A bitmap row's bytes, padded to whole 32-bit words.
std::size_t Stride(int bits) {
    return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

Picture DecodeImage(const Bytes& b, std::size_t entry, const std::string& name) {
    const int size = b.at(entry);
    const std::size_t length = U32(b, entry + 8), dib = U32(b, entry + 12);
    EXPECT_EQ(b.at(entry + 1), size) << name << ": square";
    EXPECT_EQ(U32(b, dib + 4), static_cast<std::uint32_t>(size)) << name;
    EXPECT_EQ(U32(b, dib + 8), 2u * size) << name << ": colour rows and mask rows";
    EXPECT_EQ(U16(b, dib + 14), 4u) << name << ": 16 colours";
    const std::size_t palette = dib + U32(b, dib);
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < 16; ++i) {
        colours[i] = b.at(palette + 4 * i + 2) << 16 | b.at(palette + 4 * i + 1) << 8 |
                     b.at(palette + 4 * i);
    }
    EXPECT_THAT(colours, ::testing::UnorderedElementsAreArray(kStandard)) << name << " " << size;
    const std::size_t xorAt = palette + 64, andAt = xorAt + size * Stride(4 * size);
    EXPECT_EQ(dib + length, andAt + size * Stride(size))
        << name << " " << size << ": a 1-bit mask follows the colours";
    Picture p{size, {}, {}};
    for (int y = 0; y < size; ++y) {
        const std::size_t row = size - 1 - y;  // rows are stored bottom-up
        for (int x = 0; x < size; ++x) {
            const std::uint8_t pair = b.at(xorAt + row * Stride(4 * size) + x / 2);
            p.rgb.push_back(colours[x % 2 ? pair & 15 : pair >> 4]);
            p.clear.push_back(b.at(andAt + row * Stride(size) + x / 8) >> (7 - x % 8) & 1);
        }
    }
    return p;
}

// Every image of an icon file, in the file's order.
std::vector<Picture> Decode(const std::string& name) {
    const Bytes b = ReadFile(name);
    EXPECT_GT(b.size(), 22u) << name;
    if (b.size() <= 22) return {};
    EXPECT_EQ(U16(b, 2), 1u) << name << ": not an icon";
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < U16(b, 4); ++i)
        pictures.push_back(DecodeImage(b, 6 + 16 * i, name));
    return pictures;
}

// The screen of the monitor in each size, inclusive: the three pictures differ only inside it.
struct Screen {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    int Area() const { return (right - left + 1) * (bottom - top + 1); }
};
const std::map<int, Screen> kScreens = {{32, {5, 5, 26, 20}},
                                        {24, {4, 3, 19, 14}},
                                        {22, {4, 4, 17, 13}},
                                        {20, {3, 3, 16, 12}},
                                        {16, {2, 2, 13, 9}}};

// How many pixels of the screen have each colour.
std::map<std::uint32_t, int> ScreenColours(const Picture& p) {
    std::map<std::uint32_t, int> colours;
    const Screen& screen = kScreens.at(p.size);
    for (int i = 0; i < p.size * p.size; ++i) {
        if (screen.Holds(i % p.size, i / p.size)) ++colours[p.rgb[i]];
    }
    return colours;
}

TEST(Icons, HoldTheLargeImageFirstAndEverySmallIconSize) {
    for (const char* name : {"ON.ico", "OFF.ico", "UNKNOWN.ico"}) {
        std::vector<int> sizes;
        for (const Picture& p : Decode(name)) sizes.push_back(p.size);
        EXPECT_THAT(sizes, ::testing::ElementsAre(32, 24, 22, 20, 16)) << name;
    }
}

TEST(Icons, AreTheSameMonitorWithTheirOwnScreens) {
    const auto on = Decode("ON.ico"), off = Decode("OFF.ico"), unknown = Decode("UNKNOWN.ico");
    ASSERT_EQ(on.size(), kScreens.size());
    ASSERT_EQ(off.size(), on.size());
    ASSERT_EQ(unknown.size(), on.size());
    for (std::size_t k = 0; k < on.size(); ++k) {
        const int n = on[k].size;
        ASSERT_TRUE(kScreens.count(n)) << n;
        ASSERT_EQ(off[k].size, n);
        ASSERT_EQ(unknown[k].size, n);
        int transparent = 0;
        for (int i = 0; i < n * n; ++i) {
            const int x = i % n, y = i / n;
            transparent += on[k].clear[i];
            if (kScreens.at(n).Holds(x, y)) {
                EXPECT_FALSE(on[k].clear[i] || off[k].clear[i] || unknown[k].clear[i])
                    << n << ": " << x << "," << y;
                continue;
            }
            EXPECT_EQ(on[k].rgb[i], off[k].rgb[i]) << n << ": " << x << "," << y;
            EXPECT_EQ(on[k].rgb[i], unknown[k].rgb[i]) << n << ": " << x << "," << y;
            EXPECT_EQ(on[k].clear[i], off[k].clear[i]) << n << ": " << x << "," << y;
            EXPECT_EQ(on[k].clear[i], unknown[k].clear[i]) << n << ": " << x << "," << y;
        }
        EXPECT_GT(transparent, n * n / 12) << n << ": the mask clears the sides of the foot";
        EXPECT_TRUE(on[k].clear[(n - 1) * n]) << n << ": the bottom-left corner is clear";
    }
}

// ON: bright green with black letters; OFF: maroon with a white cross; UNKNOWN: maroon with a
// green question mark. The screen holds its two colours only, the sign a good part of it.
TEST(Icons, ScreensShowTheirSignInTwoColours) {
    const struct {
        const char* name;
        std::uint32_t screen, sign;
    } cases[] = {
        {"ON.ico", 0x00FF00, 0x000000},
        {"OFF.ico", 0x800000, 0xFFFFFF},
        {"UNKNOWN.ico", 0x800000, 0x00FF00},
    };
    for (const auto& c : cases) {
        for (const Picture& p : Decode(c.name)) {
            const auto colours = ScreenColours(p);
            const int area = kScreens.at(p.size).Area();
            EXPECT_EQ(colours.size(), 2u) << c.name << " " << p.size;
            EXPECT_GE(colours.count(c.screen) ? colours.at(c.screen) : 0, area * 6 / 10)
                << c.name << " " << p.size;
            EXPECT_GE(colours.count(c.sign) ? colours.at(c.sign) : 0, area / 10)
                << c.name << " " << p.size;
        }
    }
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
