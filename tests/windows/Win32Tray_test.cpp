// The notification area over Win32: the record as the shell takes it, and the icon of Wine's
// shell, which docks it in the desktop's tray and posts its clicks back to the owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ShellApi.h"
#include "platform/Windows.h"
#include "platform/win32/Win32Backends.h"
#include "tests/windows/DesktopInput.h"

namespace {
// The owner window picks out its clicks by this message number, so it must differ from any other
// message the test posts.
constexpr UINT callback = WM_USER + 7;

// Every record names icon 3 of its owner. strncpy fills the rest of szTip with nulls, so a shorter
// tip is always terminated.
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
    const win32::TTrayIcon all = TrayIconOf(Record(owner, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP"));
    EXPECT_EQ(all.Owner, owner);
    EXPECT_EQ(all.Id, 3u);
    EXPECT_EQ(all.CallbackMessage, callback);
    EXPECT_EQ(all.Icon, LoadIcon(HInstance, "ON"));
    EXPECT_EQ(all.Tip, L"IP");

    // Only NIF_ICON is set, so the callback and tip in the record are left out even though they
    // are filled in: the flags decide what is taken.
    const win32::TTrayIcon iconOnly = TrayIconOf(Record(owner, NIF_ICON, "IP"));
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
        // memcpy adds no terminator of its own; what follows the tip's bytes is what Record's
        // strncpy zeroed.
        std::memcpy(data.szTip, c.tip.data(), c.tip.size());
        EXPECT_EQ(TrayIconOf(data).Tip, c.expected) << c.tip;
    }
}

// An icon of a message window in Wine's notification area.
class TrayIcon : public testing::Test {
  protected:
    void SetUp() override {
        // The Win32 shell goes into the seam before any Shell_NotifyIcon call; TearDown takes it
        // out again after the window is freed.
        ShellSeam().Install(MakeWin32Shell());
        owner_ = AllocateHWnd([this](TMessage& m) {
            if (m.Msg == callback) clicks_.push_back(m);
        });
    }
    void TearDown() override {
        // A record with no flags still names the owner and id 3, which is all a delete needs. If
        // the test has already deleted the icon, this call just fails.
        const NOTIFYICONDATA data = Record(owner_, 0);
        Shell_NotifyIcon(NIM_DELETE, &data);
        DeallocateHWnd(owner_);
        ShellSeam().Install(nullptr);
    }

    HWND owner_ = nullptr;
    std::vector<TMessage> clicks_;
};

TEST_F(TrayIcon, IsAddedModifiedAndDeleted) {
    NOTIFYICONDATA data = Record(owner_, NIF_MESSAGE | NIF_ICON | NIF_TIP, "IP: 127.103.0.1");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    // The tray shows the icon's window some time after the add returns, so the loop runs until
    // exactly one is there.
    ASSERT_TRUE(
        desktop_test::PumpUntil([] { return desktop_test::TrayIconWindows().size() == 1; }));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "the same icon twice";

    // Leaving out NIF_MESSAGE makes the modify change only the icon and the tip.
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
    // The list is read again on each pass, so icons[0] is the window that was seen.
    ASSERT_TRUE(desktop_test::PumpUntil([&] {
        icons = desktop_test::TrayIconWindows();
        return icons.size() == 1;
    }));
    desktop_test::ClickTrayIcon(icons[0]);
    // A click can bring several callback messages, such as button down and then up, so the loop
    // waits for the left button's release among them.
    ASSERT_TRUE(desktop_test::PumpUntil([&] {
        return std::any_of(clicks_.begin(), clicks_.end(),
                           [](const TMessage& m) { return m.LParam == WM_LBUTTONUP; });
    }));
    // Each callback message carries the icon's id, 3, in its wParam.
    for (const TMessage& click : clicks_) EXPECT_EQ(click.WParam, 3u);
}
}  // namespace
