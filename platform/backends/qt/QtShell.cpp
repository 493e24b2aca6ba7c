// The real notification area: a StatusNotifierItem where the desktop runs a host for them on
// the session bus, else QSystemTrayIcon's XEmbed tray icon.
//
// Qt asks the session bus for a host once per process, when its first QSystemTrayIcon is made,
// and keeps that answer. So the layer makes QSystemTrayIcons only while no host is there (Qt
// then settles on XEmbed for good) and serves the StatusNotifierItem itself. A host that comes
// later, or comes back, takes the icon over; one that goes hands it back to XEmbed. With no
// notification area at all the icon waits (Qt docks an XEmbed icon once a tray appears) and the
// program says so once on standard error.
//
// Most StatusNotifierItem hosts draw the icon's menu themselves, from the menu the item exports
// over D-Bus; the layer fills it by running the icon's right-click path with the popup captured
// (QtPopupCapture.h) whenever the host reads the menu or is about to show it. Hosts that call
// ContextMenu instead get the program's own popup, as a right click in an XEmbed tray does.
//
// A balloon goes to the desktop's notification service (QtDesktopNotices.h) with the icon's
// picture, and, where no service takes it, to the XEmbed tray icon's own balloon, if the icon is
// in such a tray; else nowhere.
//
// Departure from the original shell: Qt reports a click on an X11 (XEmbed) tray icon when the
// button goes down, not when it comes up, and reports the second click of a double click only
// as the double click. So a left click arrives as WM_LBUTTONUP at the press, a right click as
// WM_RBUTTONUP at the press, and a double click as WM_LBUTTONUP, WM_LBUTTONDBLCLK (no second
// WM_LBUTTONUP). A StatusNotifierItem host never reports a double click at all.
#include <QCoreApplication>
#include <QPointer>
#include <QSystemTrayIcon>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "platform/backend/Host.h"
#include "platform/backend/WindowCodes.h"
#include "platform/backend/WindowSystem.h"
#include "platform/backends/qt/QtBackends.h"
#include "platform/backends/qt/QtDesktopNotices.h"
#include "platform/backends/qt/QtIcons.h"
#include "platform/backends/qt/QtPopupCapture.h"
#include "platform/backends/qt/QtStatusNotifierItem.h"
#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/QtTrayHosts.h"

namespace {

class TQtShell : public TNotificationArea {
  public:
    // The watch on the session bus belongs to the application and goes with it; this backend
    // outlives it, as a static.
    TQtShell() : hosts_(new TTrayHosts(qApp)) {
        QObject::connect(hosts_, &TTrayHosts::StatusNotifierHostChanged, hosts_, [this] {
            for (auto& [key, entry] : icons_) Place(*entry);
        });
    }

    bool Notify(TTrayAction action, const TTrayRecord& icon) override {
        const TKey key{icon.Owner, icon.Id};
        const auto it = icons_.find(key);
        switch (action) {
            case TTrayAction::Add: {
                if (it != icons_.end()) return false;
                auto& entry = icons_[key];
                entry = std::make_unique<TEntry>(key);
                SayIfNoTray();
                Apply(*entry, icon);
                return true;
            }
            case TTrayAction::Modify:
                if (it == icons_.end()) return false;
                Apply(*it->second, icon);
                return true;
            case TTrayAction::Delete:
                if (it == icons_.end()) return false;
                icons_.erase(it);
                return true;
        }
        return false;
    }

  private:
    using TKey = std::pair<HWND, UINT>;
    struct TEntry {
        explicit TEntry(TKey k) : key(k) {}
        TKey key;
        UINT callback = 0;       // 0: no callback message asked for
        QList<QImage> pictures;  // one for each size
        QString toolTip;
        // At most one of the two is there: the icon in the kind of notification area in use.
        std::unique_ptr<TStatusNotifierItem> item;
        std::unique_ptr<QSystemTrayIcon> xembed;
    };

    // The callback message for a click, as the record asked for it.
    static void Notify(const TEntry& entry, QSystemTrayIcon::ActivationReason reason) {
        LPARAM mouse = 0;
        switch (reason) {
            case QSystemTrayIcon::Trigger:
                mouse = backend::message::LeftButtonUp;
                break;
            case QSystemTrayIcon::DoubleClick:
                mouse = backend::message::LeftButtonDoubleClick;
                break;
            case QSystemTrayIcon::Context:
                mouse = backend::message::RightButtonUp;
                break;
            case QSystemTrayIcon::MiddleClick:
                mouse = backend::message::MiddleButtonUp;
                break;
            default:
                return;
        }
        if (entry.callback)
            WindowSystem().Post(entry.key.first, entry.callback, entry.key.second, mouse);
    }

    // The menu the program pops up on a right click on the icon, captured instead of shown.
    static std::optional<TCapturedMenu> CaptureRightClick(const TEntry& entry) {
        if (!entry.callback) return std::nullopt;
        TPopupCapture capture;
        WindowSystem().Send(entry.key.first, entry.callback, entry.key.second,
                            backend::message::RightButtonUp);
        return capture.Menu();
    }

    // Sends to the tray only what the record sets.
    void Apply(TEntry& entry, const TTrayRecord& icon) {
        if (icon.CallbackMessage) entry.callback = *icon.CallbackMessage;
        if (icon.Tip) entry.toolTip = ToQString(*icon.Tip);
        if (icon.Icon) entry.pictures = ImagesFromHandle(*icon.Icon);
        Place(entry);
        if (icon.Balloon) Tell(entry, *icon.Balloon);
    }

    void Tell(const TEntry& entry, const TTrayBalloon& balloon) {
        const QString title = ToQString(balloon.Title), text = ToQString(balloon.Text);
        const QImage* largest = nullptr;
        for (const QImage& picture : entry.pictures) {
            if (!largest || picture.width() > largest->width()) largest = &picture;
        }
        // The icon may be gone, or in another kind of area, by the time the service answers.
        const TKey key = entry.key;
        notices_.Show({ToQString(Host().Title()), title, text, largest ? *largest : QImage(),
                       [this, key, title, text] {
                           const auto it = icons_.find(key);
                           if (it == icons_.end() || !it->second->xembed) return;
                           it->second->xembed->showMessage(title, text,
                                                           IconOf(it->second->pictures));
                       }});
    }

    // Puts the icon into the kind of notification area the desktop offers now, with its
    // picture and tooltip. No tray shows an icon without a picture; it goes up once one arrives.
    void Place(TEntry& entry) {
        if (entry.pictures.isEmpty()) {
            entry.item.reset();
            entry.xembed.reset();
        } else if (StatusNotifierHost()) {
            entry.xembed.reset();
            if (!entry.item) {
                entry.item = std::make_unique<TStatusNotifierItem>(
                    QCoreApplication::applicationName(), ToQString(Host().Title()),
                    [&entry] { return CaptureRightClick(entry); });
                QObject::connect(entry.item.get(), &TStatusNotifierItem::Activated,
                                 [&entry](auto reason) { Notify(entry, reason); });
            }
            entry.item->SetToolTip(entry.toolTip);
            entry.item->SetPictures(entry.pictures);
        } else {
            entry.item.reset();
            if (!entry.xembed) {
                entry.xembed = std::make_unique<QSystemTrayIcon>();
                QObject::connect(entry.xembed.get(), &QSystemTrayIcon::activated,
                                 [&entry](auto reason) { Notify(entry, reason); });
            }
            entry.xembed->setToolTip(entry.toolTip);
            entry.xembed->setIcon(IconOf(entry.pictures));
            entry.xembed->show();
        }
    }

    void SayIfNoTray() {
        if (saidNoTray_ || StatusNotifierHost() || TTrayHosts::XEmbedTray()) return;
        saidNoTray_ = true;
        std::cerr << QCoreApplication::applicationName().toStdString()
                  << ": waiting for a notification area (system tray) to show the icon in"
                  << std::endl;
    }

    bool StatusNotifierHost() const { return hosts_ && hosts_->StatusNotifierHost(); }

    QPointer<TTrayHosts> hosts_;
    bool saidNoTray_ = false;
    std::map<TKey, std::unique_ptr<TEntry>> icons_;
    TDesktopNotices notices_;
};

}  // namespace

std::unique_ptr<TNotificationArea> MakeQtShell() {
    return std::make_unique<TQtShell>();
}
