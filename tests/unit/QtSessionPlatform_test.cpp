// The choice of Qt's platform: X11 in a Wayland session that has it, unless the user chose.
#include "platform/backends/qt/QtSessionPlatform.h"

#include <gtest/gtest.h>

namespace {
// The three strings are PrefersXcb's inputs in order, where nullptr means unset. The name becomes
// the test's suffix.
struct TCase {
    const char* name;
    const char* wayland;
    const char* display;
    const char* qpa;
    bool xcb;
};

class PrefersXcbTest : public ::testing::TestWithParam<TCase> {};

// From the cases, X11 is preferred only when both of the first two values are non-empty and the
// third is null or empty.
TEST_P(PrefersXcbTest, OnlyForWaylandWithX11AndNoChoiceOfTheUser) {
    EXPECT_EQ(PrefersXcb(GetParam().wayland, GetParam().display, GetParam().qpa), GetParam().xcb);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefersXcbTest,
    ::testing::Values(TCase{"WaylandWithX11", "wayland-0", ":0", nullptr, true},
                      TCase{"EmptyChoiceIsNone", "wayland-0", ":0", "", true},
                      TCase{"UserChoseWayland", "wayland-0", ":0", "wayland", false},
                      TCase{"UserChoseOffscreen", "wayland-0", ":0", "offscreen", false},
                      TCase{"WaylandWithoutX11", "wayland-0", nullptr, nullptr, false},
                      TCase{"WaylandWithEmptyDisplay", "wayland-0", "", nullptr, false},
                      TCase{"X11Only", nullptr, ":0", nullptr, false},
                      TCase{"EmptyWayland", "", ":0", nullptr, false},
                      TCase{"Neither", nullptr, nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
