// The StatusNotifierItem interface over QtDBus: the properties a host reads, the methods its
// clicks call, the signals that tell it to read again.
#include "platform/backends/qt/QtStatusNotifierItem.h"

#include <unistd.h>

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QtEndian>
#include <atomic>

namespace {

// The same string serves as the watcher's bus name and as its interface name, as the registration
// call in the constructor uses it.
const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
// The watcher is told only the service name, so the host looks for the item at this path under
// that name.
const QString ItemPath = QStringLiteral("/StatusNotifierItem");
// The Menu property points here, and the TDBusMenu is exported at this path on the item's own
// connection.
const QString MenuPath = QStringLiteral("/MenuBar");

// A picture as the interface carries it: ARGB32 pixels in network byte order.
struct TSniPixmap {
    // The argb array holds width * height * 4 bytes, as ToPixmap fills it.
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using TSniPixmaps = QList<TSniPixmap>;

// The fields stream in this order, which is the order of the ToolTip structure on the wire; the
// adaptor fills only title.
struct TSniToolTip {
    QString iconName;
    TSniPixmaps pixmaps;
    QString title;
    QString text;
};

}  // namespace

// The macro specializes a Qt template, so it stands at global scope; it lets QVariant carry these
// types and qDBusRegisterMetaType take them.
Q_DECLARE_METATYPE(TSniPixmap)
Q_DECLARE_METATYPE(TSniToolTip)

namespace {

// Writes the structure (iiay); a list of these goes out as a(iiay).
QDBusArgument& operator<<(QDBusArgument& out, const TSniPixmap& pixmap) {
    out.beginStructure();
    out << pixmap.width << pixmap.height << pixmap.argb;
    out.endStructure();
    return out;
}
// qDBusRegisterMetaType needs both directions, though the item only ever sends.
const QDBusArgument& operator>>(const QDBusArgument& in, TSniPixmap& pixmap) {
    in.beginStructure();
    in >> pixmap.width >> pixmap.height >> pixmap.argb;
    in.endStructure();
    return in;
}
// Writes (sa(iiay)ss): icon name, pictures, title, text.
QDBusArgument& operator<<(QDBusArgument& out, const TSniToolTip& tip) {
    out.beginStructure();
    out << tip.iconName << tip.pixmaps << tip.title << tip.text;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, TSniToolTip& tip) {
    in.beginStructure();
    in >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    in.endStructure();
    return in;
}

// The function-local static runs the three registrations once, however many items are made.
void RegisterTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<TSniPixmap>();
        qDBusRegisterMetaType<TSniPixmaps>();
        qDBusRegisterMetaType<TSniToolTip>();
        return true;
    }();
    (void)registered;
}

// Each pixel is written big-endian whatever the machine's order: opaque red, QRgb 0xFFFF0000,
// becomes the bytes FF FF 00 00.
TSniPixmap ToPixmap(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    TSniPixmap pixmap{argb.width(), argb.height(), {}};
    // The width is widened before the product is taken; a 32x32 picture gives 4096 bytes.
    pixmap.argb.resize(qsizetype(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<uchar*>(pixmap.argb.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, out += 4) qToBigEndian<quint32>(line[x], out);
    }
    return pixmap;
}

// Null images are skipped; with no pictures the host gets an empty array.
TSniPixmaps ToPixmaps(const QList<QImage>& pictures) {
    TSniPixmaps pixmaps;
    for (const QImage& picture : pictures) {
        if (!picture.isNull()) pixmaps.push_back(ToPixmap(picture));
    }
    return pixmaps;
}

// Each item gets a bus connection and a service name of its own.
QString NewServiceName() {
    // The process id keeps names apart between processes, the counter between items of one
    // process: the second item of process 4321 is org.kde.StatusNotifierItem-4321-2.
    static std::atomic<int> count{0};
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(getpid()).arg(++count);
}

}  // namespace

// Each property is computed when the host reads it, from the item's fields through friend access,
// so IconPixmap converts every picture on each read.
class TStatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconName READ NoName)
    Q_PROPERTY(TSniPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ NoName)
    Q_PROPERTY(TSniPixmaps OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ NoName)
    Q_PROPERTY(TSniPixmaps AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(TSniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)

  public:
    // The adaptor is the item's child, so the item it refers to outlives it.
    explicit TStatusNotifierItemAdaptor(TStatusNotifierItem* item)
        : QDBusAbstractAdaptor(item), item_(*item) {}

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return item_.id_; }
    QString Title() const { return item_.title_; }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    // Empty names for the icon, overlay and attention icons leave the host with the pixmaps alone.
    QString NoName() const { return {}; }
    TSniPixmaps IconPixmap() const { return ToPixmaps(item_.pictures_); }
    TSniPixmaps NoPixmaps() const { return {}; }
    // The tooltip text travels in the title field; icon name, pictures and text stay empty.
    TSniToolTip ToolTip() const { return {{}, {}, item_.toolTip_, {}}; }
    // A left click is the program's own (Activate), the menu is for the right click.
    bool ItemIsMenu() const { return false; }
    QDBusObjectPath Menu() const { return QDBusObjectPath(MenuPath); }

  public slots:
    // The host's clicks come in as calls; the program's answer runs later, from the event loop.
    void Activate(int, int) { emit item_.Activated(QSystemTrayIcon::Trigger); }
    // Context reaches the shell as a right button up, as a right click in an XEmbed tray does.
    void ContextMenu(int, int) { emit item_.Activated(QSystemTrayIcon::Context); }
    void SecondaryActivate(int, int) { emit item_.Activated(QSystemTrayIcon::MiddleClick); }
    // Scrolling over the icon is accepted and ignored.
    void Scroll(int, const QString&) {}

  signals:
    // Emitting these on the adaptor sends them as D-Bus signals, telling the host to read the
    // property again.
    void NewTitle();
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

  private:
    TStatusNotifierItem& item_;
};

// Members start in their declared order: the connection is named after service_, and the comma
// expression registers the types before the adaptor exists.
TStatusNotifierItem::TStatusNotifierItem(const QString& id, const QString& title,
                                         TDBusMenu::TCapture menu)
    : service_(NewServiceName()),
      bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, service_)),
      adaptor_((RegisterTypes(), new TStatusNotifierItemAdaptor(this))),
      menu_(std::make_unique<TDBusMenu>(bus_, MenuPath, std::move(menu))),
      id_(id),
      title_(title) {
    // The object is exported before the name is claimed and the watcher told, so the host's first
    // read finds it.
    bus_.registerObject(ItemPath, this, QDBusConnection::ExportAdaptors);
    bus_.registerService(service_);
    QDBusMessage registration = QDBusMessage::createMethodCall(
        WatcherService, QStringLiteral("/StatusNotifierWatcher"), WatcherService,
        QStringLiteral("RegisterStatusNotifierItem"));
    registration << service_;
    // NoBlock: construction does not wait for the watcher, and its answer is not read.
    bus_.call(registration, QDBus::NoBlock);
}

// The menu, exported on this connection, goes first; closing the connection last lets the name go,
// which takes the item off the host.
TStatusNotifierItem::~TStatusNotifierItem() {
    menu_.reset();
    bus_.unregisterObject(ItemPath);
    bus_.unregisterService(service_);
    QDBusConnection::disconnectFromBus(service_);
}

// Unlike SetToolTip, this signals on every call, even with the same pictures.
void TStatusNotifierItem::SetPictures(const QList<QImage>& pictures) {
    pictures_ = pictures;
    emit adaptor_->NewIcon();
}

// Unchanged text sends no signal.
void TStatusNotifierItem::SetToolTip(const QString& text) {
    if (text == toolTip_) return;
    toolTip_ = text;
    emit adaptor_->NewToolTip();
}

#include "QtStatusNotifierItem.moc"
