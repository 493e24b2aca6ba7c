// Message windows, icons and the embedded files over Win32.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/backend/Dialogs.h"
#include "platform/backend/Toolkit.h"
#include "platform/backends/win32/Win32Backends.h"
#include "platform/controls/ErrorBox.h"
#include "platform/winapi/Windows.h"
#include "tests/windows/DesktopInput.h"

namespace {
using desktop_test::PumpFor;
using desktop_test::PumpUntil;

// Reads a file below the ZELMAR_RESOURCES directory as raw bytes, so that the Resources test
// compares embedded files with what is on disk; a file that cannot be opened gives an empty
// string.
AnsiString FileBytes(const char* path) {
    std::ifstream file(AnsiString(ZELMAR_RESOURCES) + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A message window that records what its procedure was given.
class MessageWindow : public testing::Test {
  protected:
    void SetUp() override {
        // The procedure counts every message and passes system messages below WM_USER to
        // DefWindowProc. It records only user messages. WM_USER + 9 throws, so that a test can
        // watch an exception leave the procedure. Every other user message answers twice its
        // WParam, e.g. 21 gives 42.
        window_ = AllocateHWnd([this](TMessage& m) {
            ++delivered_;
            if (m.Msg < WM_USER) {
                m.Result = DefWindowProc(window_, m.Msg, m.WParam, m.LParam);
                return;
            }
            received_.push_back(m);
            if (m.Msg == WM_USER + 9) throw std::runtime_error("the method failed");
            m.Result = static_cast<LRESULT>(m.WParam * 2);
        });
        // An ASSERT in SetUp ends the test at once when the window could not be made, so no test
        // runs on a null handle.
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { DeallocateHWnd(window_); }

    HWND window_ = nullptr;
    int delivered_ = 0;  // any message at all
    std::vector<TMessage> received_;
};

TEST_F(MessageWindow, APostedMessageArrivesInTheLoop) {
    // Posting only queues the message, so received_ stays empty until the loop is pumped; this is
    // what tells posting apart from sending.
    ASSERT_TRUE(PostMessage(window_, WM_USER + 1, 7, -3));
    EXPECT_TRUE(received_.empty());
    ASSERT_TRUE(PumpUntil([&] { return !received_.empty(); }));
    EXPECT_EQ(received_[0].Msg, WM_USER + 1);
    EXPECT_EQ(received_[0].WParam, 7u);
    EXPECT_EQ(received_[0].LParam, -3);
}

TEST_F(MessageWindow, ASentMessageArrivesAtOnceWithItsResult) {
    // SendMessage runs the procedure before it returns, so the result 21 * 2 and the record are
    // both there at once, with no pumping.
    EXPECT_EQ(SendMessage(window_, WM_USER + 2, 21, 0), 42);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].Msg, WM_USER + 2);
}

TEST_F(MessageWindow, NothingArrivesAfterDeallocateHWnd) {
    ASSERT_TRUE(PostMessage(window_, WM_USER + 3, 0, 0));
    // The count restarts after the post, so only what comes after deallocation counts; the queued
    // WM_USER + 3 must vanish along with the window.
    delivered_ = 0;
    DeallocateHWnd(window_);
    PumpFor(200);
    EXPECT_EQ(delivered_, 0) << "not even the news of its destruction";
    // Once the handle is gone, a post fails and a send returns 0 without reaching the procedure.
    EXPECT_FALSE(PostMessage(window_, WM_USER + 4, 0, 0));
    EXPECT_EQ(SendMessage(window_, WM_USER + 5, 1, 0), 0);
    EXPECT_EQ(delivered_, 0);
}

TEST_F(MessageWindow, AnExceptionInTheMethodReachesTheErrorBox) {
    // The real box, read and closed by the keyboard while it shows.
    const TOverride box(ErrorBoxSeam(), MakeWin32ErrorBox());
    std::vector<AnsiString> shown;
    // After 300 ms, the active window's texts are captured and Return is pressed; the error box is
    // the active window then, because it is still blocking SendMessage.
    desktop_test::TypeLater(300, {desktop_test::TKey::Return},
                            [&] { shown = desktop_test::ActiveWindowTexts(); });
    // The throw leaves Result unset, and the send returns 0 only after the box has been closed by
    // the keyboard.
    EXPECT_EQ(SendMessage(window_, WM_USER + 9, 1, 0), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "Win32Desktop_test");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "the method failed"), shown.end());
    // The loop goes on: the window still answers.
    EXPECT_EQ(SendMessage(window_, WM_USER + 2, 5, 0), 10);
}

TEST(Cursor, MovesAndIsRead) {
    ASSERT_TRUE(desktop_test::MoveCursor(123, 45));
    TPoint point;
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point, (TPoint{123, 45}));
}

TEST(Icons, LoadSharedFromTheProgramsResources) {
    // Every named icon must load, and a second load must return the very same handle.
    for (const char* name : {"ON", "OFF", "UNKNOWN", "MAINICON"}) {
        const HICON icon = LoadIcon(HInstance, name);
        EXPECT_NE(icon, nullptr) << name;
        EXPECT_EQ(LoadIcon(HInstance, name), icon) << name;
    }
    EXPECT_NE(LoadIcon(HInstance, "ON"), LoadIcon(HInstance, "OFF"));
    // An unknown name and a null name both give nullptr instead of failing.
    EXPECT_EQ(LoadIcon(HInstance, "NO_SUCH_ICON"), nullptr);
    EXPECT_EQ(LoadIcon(HInstance, nullptr), nullptr);
}

TEST(Resources, AreTheFilesTheProgramWasBuiltWith) {
    for (const char* name : {"TForm_Hidden", "TForm_Zelmar"}) {
        // The embedded name has no extension, but the file on disk has ".desc"; the bytes must
        // match exactly.
        const auto bytes = Toolkit().EmbeddedFile(AnsiString("descriptions/") + name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(*bytes, FileBytes((AnsiString("descriptions/") + name + ".desc").c_str()));
    }
    const auto bitmap = Toolkit().EmbeddedFile("bitmaps/BTN_CLOSE.bmp");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(*bitmap, FileBytes("bitmaps/BTN_CLOSE.bmp"));
    // Names that were never embedded give an empty result.
    EXPECT_FALSE(Toolkit().EmbeddedFile("descriptions/TForm_Nothing"));
    EXPECT_FALSE(Toolkit().EmbeddedFile("bitmaps/NOTHING.bmp"));
}
}  // namespace
