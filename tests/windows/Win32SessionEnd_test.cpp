// The end of the session on Windows, with the program's own application object: the system
// asks every top-level window with WM_QUERYENDSESSION and then tells it with WM_ENDSESSION.
#include <gtest/gtest.h>

#include "platform/backends/win32/Win32SessionEnd.h"
#include "platform/controls/Forms.h"
#include "platform/services/SessionEnd.h"
#include "platform/winapi/Windows.h"

namespace {
constexpr UINT QueryEndSession = 0x0011;
constexpr UINT EndSession = 0x0016;
}  // namespace

TEST(Win32SessionEnd, TheSessionsEndRunsTheEndOnceAndEndsTheProgram) {
    int ends = 0;
    OnSessionEnd([&] { ++ends; });
    const HWND watcher = win32::SessionEndWindow();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(SendMessage(watcher, QueryEndSession, 0, 0), 1) << "the session may end";
    SendMessage(watcher, EndSession, 0, 0);
    EXPECT_EQ(ends, 0) << "a logoff that was called off ends nothing";
    SendMessage(watcher, EndSession, 1, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Application.Terminated());
    SendMessage(watcher, EndSession, 1, 0);
    EXPECT_EQ(ends, 1) << "once the program's end has begun nothing runs any more";
    OnSessionEnd(nullptr);
    Application.Shutdown();  // the other tests run on
}
