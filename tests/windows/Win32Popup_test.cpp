// Popup menus over Win32, answered by keys typed into the open menu.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/Toolkit.h"
#include "platform/controls/Menus.h"
#include "platform/winapi/Windows.h"
#include "tests/windows/DesktopInput.h"

namespace {
using desktop_test::TKey;
using desktop_test::TStroke;

// Connect | separator | Details | E&xit & leave
class PopupMenu : public testing::Test {
  protected:
    void SetUp() override {
        owner_ = AllocateHWnd([this](TMessage& m) {
            if (m.Msg == WM_NULL) ++nulls_;
            m.Result = DefWindowProc(owner_, m.Msg, m.WParam, m.LParam);
        });
        connect_ = Item(*menu_.Items(), "&Connect");
        Item(*menu_.Items(), "-");
        details_ = Item(*menu_.Items(), "&Details");
        exit_ = Item(*menu_.Items(), "E&xit && leave");
    }
    void TearDown() override { DeallocateHWnd(owner_); }

    TMenuItem* Item(TMenuItem& parent, const char* caption) {
        items_.push_back(std::make_unique<TMenuItem>(nullptr));
        items_.back()->Caption = caption;
        parent.Add(items_.back().get());
        return items_.back().get();
    }

    UINT Choose(std::vector<TStroke> strokes, TPopupAlignment alignment = paLeft,
                desktop_test::TBox* box = nullptr) {
        desktop_test::TypeLater(200, std::move(strokes), [box] {
            if (box) *box = desktop_test::OpenMenuBox();
        });
        return Toolkit().TrackPopupMenu(owner_, MenuEntryOf(*menu_.Items()), 200, 150, alignment);
    }

    HWND owner_ = nullptr;
    int nulls_ = 0;
    TPopupMenu menu_{nullptr};
    std::vector<std::unique_ptr<TMenuItem>> items_;
    TMenuItem* connect_ = nullptr;
    TMenuItem* details_ = nullptr;
    TMenuItem* exit_ = nullptr;
};

TEST_F(PopupMenu, AnswersTheCommandOfTheChosenItem) {
    EXPECT_EQ(Choose({TKey::Down, TKey::Return}), connect_->Command());
    // Down passes over the separator.
    EXPECT_EQ(Choose({TKey::Down, TKey::Down, TKey::Down, TKey::Return}), exit_->Command());
    // The access keys of the captions.
    EXPECT_EQ(Choose({"d"}), details_->Command());
    EXPECT_EQ(Choose({"x"}), exit_->Command());
}

// The tray menu's rule: the owner has the foreground while the menu is open, and a message
// reaches it after the menu has closed.
TEST_F(PopupMenu, OwnerHasTheForegroundAndAMessageAfterwards) {
    HWND foreground = nullptr;
    desktop_test::TypeLater(200, {TKey::Escape},
                            [&] { foreground = desktop_test::ForegroundWindow(); });
    EXPECT_EQ(Toolkit().TrackPopupMenu(owner_, MenuEntryOf(*menu_.Items()), 200, 150, paLeft), 0u);
    EXPECT_EQ(foreground, owner_);
    EXPECT_TRUE(desktop_test::PumpUntil([&] { return nulls_ > 0; }));
}

TEST_F(PopupMenu, AnswersNothingWhenDismissed) {
    EXPECT_EQ(Choose({TKey::Escape}), 0u);
}

TEST_F(PopupMenu, IsPlacedByItsAlignment) {
    const struct {
        TPopupAlignment alignment;
        int left;  // where the left edge is, as an offset from X by the menu's width: 0, -1, -1/2
    } cases[] = {{paLeft, 0}, {paRight, 2}, {paCenter, 1}};
    for (const auto& c : cases) {
        desktop_test::TBox box;
        EXPECT_EQ(Choose({TKey::Escape}, c.alignment, &box), 0u);
        const int width = box.Right - box.Left;
        ASSERT_GT(width, 0);
        EXPECT_EQ(box.Top, 150);
        EXPECT_NEAR(box.Left, 200 - c.left * width / 2, 1) << c.alignment;
    }
}

TEST_F(PopupMenu, PopupRunsTheChosenItemsClickFromTheLoop) {
    int clicks = 0;
    connect_->OnClick = [&](TObject*) { ++clicks; };
    desktop_test::TypeLater(200, {TKey::Down, TKey::Return});
    menu_.Popup(200, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(desktop_test::PumpUntil([&] { return clicks == 1; }));
}
}  // namespace
