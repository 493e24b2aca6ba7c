// The notification area over Win32: the record as the shell takes it, the icon of Wine's
// shell, which docks it in the desktop's tray and posts its clicks back to the owner, and the
// icons put back when the taskbar starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32TrayKeeper.h"
#include "platform/winapi/ShellApi.h"
#include "platform/winapi/Windows.h"
#include "tests/windows/DesktopInput.h"

namespace {
constexpr UINT callback = WM_USER + 7;

NOTIFYICONDATA Record(HWND owner, UINT flags, const char* tip = "") {
    NOTIFYICONDATA data{};
    data.cbSize = NOTIFYICONDATA_V1_SIZE;
    data.hWnd = owner;
    data.uID = 3;
    data.uFlags = flags;
    data.uCallbackMessage = callback;
    data.hIcon = LoadIcon(HInstance, "ON");
    std::strncpy(data.szTip, tip, sizeof data.szTip);
    return data;
}

TEST(TrayRecord, TakesWhatItsFlagsName) {
    const HWND owner = reinterpret_cast<HWND>(0x40);
    const TTrayRecord all = TrayRecordOf(Record(owner, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP"));
    EXPECT_EQ(all.Owner, owner);
    EXPECT_EQ(all.Id, 3u);
    EXPECT_EQ(all.CallbackMessage, callback);
    EXPECT_EQ(all.Icon, LoadIcon(HInstance, "ON"));
    EXPECT_EQ(all.Tip, "IP");

    const TTrayRecord iconOnly = TrayRecordOf(Record(owner, NIF_ICON, "IP"));
    EXPECT_FALSE(iconOnly.CallbackMessage);
    EXPECT_FALSE(iconOnly.Tip);
    EXPECT_TRUE(iconOnly.Icon);
}

TEST(TrayRecord, TipIsConvertedFromWindows1252AndCutToFit) {
    const struct {
        AnsiString tip;
        std::wstring expected;
    } cases[] = {
        {"Caf\xE9 \x80 127.0.0.1", L"Caf\u00E9 \u20AC 127.0.0.1"},
        {AnsiString(63, 'x'), std::wstring(63, L'x')},
        // A tip that fills the whole field has no room for the terminating null.
        {AnsiString(64, 'y'), std::wstring(63, L'y')},
    };
    for (const auto& c : cases) {
        NOTIFYICONDATA data = Record(nullptr, NIF_TIP);
        std::memcpy(data.szTip, c.tip.data(), c.tip.size());
        EXPECT_EQ(win32::TrayTip(TrayRecordOf(data).Tip.value()), c.expected) << c.tip;
    }
}

// A shell that keeps its icons as Windows' does: an icon is added once, only an icon it has
// can be changed or deleted, and a taskbar that is not up takes nothing. Each call is written
// down with its answer.
struct TShellStandIn {
    bool up = true;
    std::set<std::pair<HWND, UINT>> icons;
    struct TCall {
        TTrayAction Action;
        TTrayRecord Icon;
        bool Answer;
    };
    std::vector<TCall> calls;

    bool Notify(TTrayAction action, const TTrayRecord& icon) {
        const std::pair key{icon.Owner, icon.Id};
        bool done = false;
        if (up) {
            switch (action) {
                case TTrayAction::Add:
                    done = icons.insert(key).second;
                    break;
                case TTrayAction::Modify:
                    done = icons.count(key) == 1;
                    break;
                case TTrayAction::Delete:
                    done = icons.erase(key) == 1;
                    break;
            }
        }
        calls.push_back({action, icon, done});
        return done;
    }
};

TEST(TrayKeeper, ANewTaskbarGetsEachIconAsItWasLastSetAndOnlyOnce) {
    TShellStandIn shell;
    win32::TTrayKeeper keeper([&shell](TTrayAction action, const TTrayRecord& icon) {
        return shell.Notify(action, icon);
    });
    const HWND owner = reinterpret_cast<HWND>(0x40);
    const HWND other = reinterpret_cast<HWND>(0x50);
    const HICON on = LoadIcon(HInstance, "ON");
    const HICON off = LoadIcon(HInstance, "OFF");
    // Started before the taskbar is up: the shell takes none of the calls.
    shell.up = false;
    EXPECT_FALSE(keeper.Notify(TTrayAction::Add, {owner, 3, callback, on, "IP", {}}));
    keeper.Notify(TTrayAction::Modify, {owner, 3, {}, off, "No connection", {}});
    // A balloon is shown once: an icon put back brings none.
    keeper.Notify(TTrayAction::Modify, {owner, 3, {}, {}, {}, TTrayBalloon{"lost", "once"}});
    keeper.Notify(TTrayAction::Add, {other, 1, callback, on, "gone", {}});
    keeper.Notify(TTrayAction::Delete, {other, 1, {}, {}, {}, {}});
    const auto restoredAfterBroadcast = [&] {
        shell.calls.clear();
        desktop_test::BroadcastTaskbarCreated();
        EXPECT_TRUE(desktop_test::PumpUntil([&] { return !shell.calls.empty(); }));
        return shell.calls;
    };
    const struct {
        const char* when;
        bool iconsLost;
        std::vector<TTrayAction> expected;
    } cases[] = {
        {"the taskbar comes up", true, {TTrayAction::Modify, TTrayAction::Add}},
        {"the taskbar starts afresh", true, {TTrayAction::Modify, TTrayAction::Add}},
        {"a broadcast while the icon is up", false, {TTrayAction::Modify}},
    };
    for (const auto& c : cases) {
        shell.up = true;
        if (c.iconsLost) shell.icons.clear();
        std::vector<TTrayAction> actions;
        for (const TShellStandIn::TCall& call : restoredAfterBroadcast()) {
            actions.push_back(call.Action);
            EXPECT_EQ(call.Icon.Owner, owner) << c.when;
            EXPECT_EQ(call.Icon.Id, 3u) << c.when;
            EXPECT_EQ(call.Icon.CallbackMessage, callback) << c.when;
            EXPECT_EQ(call.Icon.Icon, off) << c.when;
            EXPECT_EQ(call.Icon.Tip, "No connection") << c.when;
            EXPECT_FALSE(call.Icon.Balloon) << c.when;
        }
        EXPECT_EQ(actions, c.expected) << c.when;
        EXPECT_EQ(shell.icons, (std::set<std::pair<HWND, UINT>>{{owner, 3}})) << c.when;
    }
}

// An icon of a message window in Wine's notification area.
class TrayIcon : public testing::Test {
  protected:
    void SetUp() override {
        ShellSeam().Install(MakeWin32Shell());
        owner_ = AllocateHWnd([this](TMessage& m) {
            if (m.Msg == callback) clicks_.push_back(m);
            if (m.Msg == marker) ++markers_;
        });
    }
    void TearDown() override {
        const NOTIFYICONDATA data = Record(owner_, 0);
        Shell_NotifyIcon(NIM_DELETE, &data);
        DeallocateHWnd(owner_);
        ShellSeam().Install(nullptr);
    }

    // Runs the loop until what was posted to this thread before has been handled: a message
    // posted now comes after it.
    bool PumpPosted() {
        const int before = markers_;
        PostMessage(owner_, marker, 0, 0);
        return desktop_test::PumpUntil([&] { return markers_ > before; });
    }

    static constexpr UINT marker = WM_USER + 8;
    HWND owner_ = nullptr;
    std::vector<TMessage> clicks_;
    int markers_ = 0;
};

TEST_F(TrayIcon, IsAddedModifiedAndDeleted) {
    NOTIFYICONDATA data = Record(owner_, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP: 127.103.0.1");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    ASSERT_TRUE(
        desktop_test::PumpUntil([] { return desktop_test::TrayIconWindows().size() == 1; }));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "the same icon twice";

    data.uFlags = NIF_ICON | NIF_TIP;
    data.hIcon = LoadIcon(HInstance, "OFF");
    std::strcpy(data.szTip, "No connection");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &data));

    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_TRUE(desktop_test::PumpUntil([] { return desktop_test::TrayIconWindows().empty(); }));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data)) << "an icon that is gone";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &data)) << "an icon that is gone";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
}

TEST_F(TrayIcon, ClickComesBackAsTheCallbackMessage) {
    const NOTIFYICONDATA data = Record(owner_, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    std::vector<HWND> icons;
    ASSERT_TRUE(desktop_test::PumpUntil([&] {
        icons = desktop_test::TrayIconWindows();
        return icons.size() == 1;
    }));
    desktop_test::ClickTrayIcon(icons[0]);
    ASSERT_TRUE(desktop_test::PumpUntil([&] {
        return std::any_of(clicks_.begin(), clicks_.end(),
                           [](const TMessage& m) { return m.LParam == WM_LBUTTONUP; });
    }));
    for (const TMessage& click : clicks_) EXPECT_EQ(click.WParam, 3u);
}

// A balloon shows beside the icon, and a second takes the first one's place. Wine's shell shows a
// balloon 2 s after it is asked.
TEST_F(TrayIcon, BalloonShowsAndTheNextReplacesIt) {
    const NOTIFYICONDATA data = Record(owner_, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    ASSERT_TRUE(
        desktop_test::PumpUntil([] { return desktop_test::TrayIconWindows().size() == 1; }));
    const auto balloon = [this](const char* title, const char* text) {
        NOTIFYICONDATA record = Record(owner_, NIF_INFO);
        record.cbSize = NOTIFYICONDATA_V2_SIZE;
        record.dwInfoFlags = NIIF_INFO;
        std::strcpy(record.szInfoTitle, title);
        std::strcpy(record.szInfo, text);
        return record;
    };
    const NOTIFYICONDATA lost = balloon("WAN connection lost", "Router 127.103.0.1: disconnected");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &lost));
    const auto shown = [](const AnsiString& text) {
        return desktop_test::BalloonTexts() == std::vector<AnsiString>{text};
    };
    constexpr int balloonMs = 10'000;
    EXPECT_TRUE(desktop_test::PumpUntil([&] { return shown(lost.szInfo); }, balloonMs))
        << desktop_test::BalloonTexts().size() << " balloons";
    const NOTIFYICONDATA back =
        balloon("WAN connection back", "Caf\xE9 127.103.0.1: connected again");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &back));
    EXPECT_TRUE(desktop_test::PumpUntil([&] { return shown(back.szInfo); }, balloonMs))
        << desktop_test::BalloonTexts().size() << " balloons";
}

// The shell loses the icon, as a restarted Explorer has: its broadcast brings the icon back,
// clicks and all; a broadcast while the icon is up leaves it one.
TEST_F(TrayIcon, ComesBackWhenTheTaskbarStartsAfresh) {
    const NOTIFYICONDATA data = Record(owner_, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    ASSERT_TRUE(
        desktop_test::PumpUntil([] { return desktop_test::TrayIconWindows().size() == 1; }));
    ASSERT_TRUE(win32::NotifyTray(TTrayAction::Delete, {owner_, 3, {}, {}, {}, {}}));
    ASSERT_TRUE(desktop_test::PumpUntil([] { return desktop_test::TrayIconWindows().empty(); }));

    desktop_test::BroadcastTaskbarCreated();
    std::vector<HWND> icons;
    ASSERT_TRUE(desktop_test::PumpUntil([&] {
        icons = desktop_test::TrayIconWindows();
        return icons.size() == 1;
    }));
    desktop_test::ClickTrayIcon(icons[0]);
    EXPECT_TRUE(desktop_test::PumpUntil([&] {
        return std::any_of(clicks_.begin(), clicks_.end(),
                           [](const TMessage& m) { return m.LParam == WM_LBUTTONUP; });
    }));

    desktop_test::BroadcastTaskbarCreated();
    ASSERT_TRUE(PumpPosted());
    EXPECT_EQ(desktop_test::TrayIconWindows().size(), 1u);
}
}  // namespace
