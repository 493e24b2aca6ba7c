// The real notification area over QSystemTrayIcon.
//
// Departure from the original shell: Qt reports a click on an X11 (XEmbed) tray icon when the
// button goes down, not when it comes up, and reports the second click of a double click only
// as the double click. So a left click arrives as WM_LBUTTONUP at the press, a right click as
// WM_RBUTTONUP at the press, and a double click as WM_LBUTTONUP, WM_LBUTTONDBLCLK (no second
// WM_LBUTTONUP). A StatusNotifierItem host never reports a double click at all.
#include <QSystemTrayIcon>
#include <cstring>
#include <map>
#include <memory>

#include "platform/ShellApi.h"
#include "platform/Windows.h"
#include "platform/qt/Icons.h"
#include "platform/qt/Text.h"

namespace {

class TQtShell : public TShellApi {
  public:
    BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) override {
        if (!data) return 0;
        const TKey key{data->hWnd, data->uID};
        const auto it = icons_.find(key);
        switch (message) {
            case NIM_ADD: {
                if (it != icons_.end()) return 0;
                auto& entry = icons_[key];
                entry = std::make_unique<TEntry>();
                Connect(*entry, key);
                Apply(*entry, *data);
                return 1;
            }
            case NIM_MODIFY:
                if (it == icons_.end()) return 0;
                Apply(*it->second, *data);
                return 1;
            case NIM_DELETE:
                if (it == icons_.end()) return 0;
                icons_.erase(it);
                return 1;
            default:
                return 0;
        }
    }

  private:
    using TKey = std::pair<HWND, UINT>;
    struct TEntry {
        QSystemTrayIcon icon;
        UINT callback = 0;  // 0: no callback message asked for
    };

    static void Connect(TEntry& entry, TKey key) {
        QObject::connect(&entry.icon, &QSystemTrayIcon::activated,
                         [&entry, key](QSystemTrayIcon::ActivationReason reason) {
                             LPARAM mouse = 0;
                             switch (reason) {
                                 case QSystemTrayIcon::Trigger:
                                     mouse = WM_LBUTTONUP;
                                     break;
                                 case QSystemTrayIcon::DoubleClick:
                                     mouse = WM_LBUTTONDBLCLK;
                                     break;
                                 case QSystemTrayIcon::Context:
                                     mouse = WM_RBUTTONUP;
                                     break;
                                 case QSystemTrayIcon::MiddleClick:
                                     mouse = WM_MBUTTONUP;
                                     break;
                                 default:
                                     return;
                             }
                             if (entry.callback)
                                 PostMessage(key.first, entry.callback, key.second, mouse);
                         });
    }

    // Sends to the tray only what the record's flags ask for.
    static void Apply(TEntry& entry, const NOTIFYICONDATA& data) {
        if (data.uFlags & NIF_MESSAGE) entry.callback = data.uCallbackMessage;
        if (data.uFlags & NIF_TIP) {
            const std::size_t length = strnlen(data.szTip, sizeof data.szTip);
            entry.icon.setToolTip(ToQString(AnsiString(data.szTip, length)));
        }
        if (data.uFlags & NIF_ICON) {
            const QIcon picture = IconFromHandle(data.hIcon);
            entry.icon.setIcon(picture);
            // Qt cannot show an icon without a picture; it goes up once one arrives.
            entry.icon.setVisible(!picture.isNull());
        }
    }

    std::map<TKey, std::unique_ptr<TEntry>> icons_;
};

}  // namespace

std::unique_ptr<TShellApi> MakeQtShell() {
    return std::make_unique<TQtShell>();
}
