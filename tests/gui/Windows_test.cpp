// Message windows: posted messages arrive later, in order, also inside a nested loop (an open
// menu, a modal dialog); a destroyed window's waiting messages are dropped; sent ones answer.
#include "platform/winapi/Windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>

#include "platform/controls/Forms.h"

namespace {

using ::testing::ElementsAre;

class Windows : public ::testing::Test {
  protected:
    void SetUp() override { Application.Initialize(); }
    std::vector<UINT> seen;
    HWND Make() {
        return AllocateHWnd([this](TMessage& m) {
            seen.push_back(m.Msg);
            m.Result = static_cast<LRESULT>(m.WParam + m.LParam);
        });
    }
};

TEST_F(Windows, PostedMessagesArriveLaterInOrder) {
    const HWND wnd = Make();
    EXPECT_TRUE(PostMessage(wnd, WM_USER + 1, 0, 0));
    EXPECT_TRUE(PostMessage(wnd, WM_USER + 2, 0, 0));
    EXPECT_TRUE(seen.empty());
    Application.ProcessMessages();
    EXPECT_THAT(seen, ElementsAre(WM_USER + 1, WM_USER + 2));
    EXPECT_EQ(SendMessage(wnd, WM_USER, 3, 4), 7);
    DeallocateHWnd(wnd);
}

TEST_F(Windows, NestedLoopsDeliverPostedMessages) {
    const HWND wnd = Make();
    QEventLoop nested;  // stands for a modal dialog or an open menu
    PostMessage(wnd, WM_USER, 0, 0);
    QTimer::singleShot(0, &nested, [&] { nested.quit(); });
    nested.exec();
    EXPECT_THAT(seen, ElementsAre(WM_USER));
    DeallocateHWnd(wnd);
}

TEST_F(Windows, ADestroyedWindowGetsNothing) {
    const HWND wnd = Make();
    PostMessage(wnd, WM_USER, 0, 0);
    DeallocateHWnd(wnd);
    Application.ProcessMessages();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(PostMessage(wnd, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(wnd, WM_USER, 1, 1), 0);
}

}  // namespace
