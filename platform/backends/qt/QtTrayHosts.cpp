// Watching for notification areas: the StatusNotifierWatcher on the session bus, asked again
// whenever it comes, goes or reports a host; the XEmbed tray's selection over xcb.
#include "platform/backends/qt/QtTrayHosts.h"

#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that does not answer within this time counts as none.
constexpr int AnswerTimeoutMs = 2000;

// xcb replies are allocated with malloc, so they are released with std::free.
template <typename T>
using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The screen part of DISPLAY (":1.2" is screen 2); Qt docks its XEmbed icon on that screen.
int ScreenNumber() {
    // With DISPLAY unset, screen 0.
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const std::string name(display);
    const auto colon = name.rfind(':');
    // Example: "host:10.1" has its last colon at 4 and a dot at 7, giving atoi("1") = 1; ":0" has
    // no dot and gives 0.
    const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}
}  // namespace

// Without a session bus no watch is set up and the watcher is never asked.
TTrayHosts::TTrayHosts(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto* watcher = new QDBusServiceWatcher(WatcherService, bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    // An owner change covers the watcher appearing, leaving or being replaced.
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TTrayHosts::Ask);
    // The empty service accepts these signals from any sender on that path and interface.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus.connect(QString(), WatcherPath, WatcherService, QLatin1String(signal), this,
                    SLOT(Ask()));
    Ask();
}

void TTrayHosts::Ask() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool present = false;
    // A watcher that is not running is not asked, and auto-start is off, so asking never launches
    // one.
    if (bus.interface()->isServiceRegistered(WatcherService)) {
        QDBusMessage question = QDBusMessage::createMethodCall(
            WatcherService, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        question << WatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
        question.setAutoStartService(false);
        // This blocks the event loop for up to 2000 ms; an error or timeout is no reply message
        // and counts as no host.
        const QDBusMessage answer = bus.call(question, QDBus::Block, AnswerTimeoutMs);
        present = answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
                  answer.arguments().first().value<QDBusVariant>().variant().toBool();
    }
    Set(present);
}

void TTrayHosts::Set(bool present) {
    // Only a change is signalled, so repeated reports of the same state leave the icons in place.
    if (present == statusNotifierHost_) return;
    statusNotifierHost_ = present;
    emit StatusNotifierHostChanged();
}

bool TTrayHosts::XEmbedTray() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Outside X11 there is no native connection, and so no XEmbed tray.
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(ScreenNumber());
    // Only an existing atom is looked up (only_if_exists 1); an atom no tray ever made gives none
    // and so false.
    const TXcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const TXcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr),
        &std::free);
    // A tray is there when some window owns the screen's selection.
    return owner && owner->owner != XCB_WINDOW_NONE;
}
