// The notification service's Notify call, sent asynchronously with the picture as image data.
#include "platform/backends/qt/QtDesktopNotices.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

// A picture as the service's "image-data" hint carries it: rows of RGBA bytes.
struct TImageData {
    int width = 0;
    int height = 0;
    int rowStride = 0;
    // These three fields are fixed because ImageData always converts to RGBA8888: 8 bits in each
    // of 4 samples, alpha included.
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray bytes;
};

}  // namespace

Q_DECLARE_METATYPE(TImageData)

namespace {

// The fields go out in the order of the hint's structure (iiibiiay), since the service reads them
// by position and not by name.
QDBusArgument& operator<<(QDBusArgument& out, const TImageData& image) {
    out.beginStructure();
    out << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
        << image.channels << image.bytes;
    out.endStructure();
    return out;
}
// qDBusRegisterMetaType needs a reader as well as a writer, though notices only ever send this
// structure.
const QDBusArgument& operator>>(const QDBusArgument& in, TImageData& image) {
    in.beginStructure();
    in >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
        image.channels >> image.bytes;
    in.endStructure();
    return in;
}

// After conversion each pixel takes 4 bytes, so a 48×48 picture gives a row stride of 192 and 9216
// bytes.
TImageData ImageData(const QImage& picture) {
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    TImageData image;
    image.width = rgba.width();
    image.height = rgba.height();
    image.rowStride = static_cast<int>(rgba.bytesPerLine());
    image.bytes = QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                             static_cast<qsizetype>(rgba.sizeInBytes()));
    return image;
}

QDBusMessage NotifyCall(const TDesktopNotices::TNotice& notice, quint32 replaces) {
    // The static's initialiser registers the type once, on the first call, before any hint can
    // hold it.
    static const bool registered = (qDBusRegisterMetaType<TImageData>(), true);
    (void)registered;
    QVariantMap hints;
    // A null picture adds no hint. The icon argument below is the application's name.
    if (!notice.picture.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData(notice.picture)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The service's own time for it to stay (-1).
    call << notice.application << replaces << QCoreApplication::applicationName() << notice.title
         << notice.text << QStringList() << hints << qint32(-1);
    return call;
}

}  // namespace

void TDesktopNotices::Show(TNotice notice) {
    // Only the newest waiting notice is kept: a notice that was already waiting is overwritten and
    // never sent.
    if (sending_) {
        next_ = std::move(notice);
        return;
    }
    Send(std::move(notice));
}

void TDesktopNotices::Send(TNotice notice) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the fallback runs at once and sending_ stays false, so the next notice
    // is tried straight away.
    if (!bus.isConnected()) {
        if (notice.fallback) notice.fallback();
        return;
    }
    sending_ = true;
    // Owned by the application: an answer that comes after it is gone calls nothing.
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(NotifyCall(notice, shownId_), DeadlineMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [this, fallback = std::move(notice.fallback)](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<quint32> reply = *call;
                         // deleteLater because the watcher is still inside its own finished
                         // signal.
                         call->deleteLater();
                         // An error reply, which includes no answer within DeadlineMs, counts as
                         // not taken and gives id 0.
                         Answered(reply.isError() ? 0 : reply.value(), !reply.isError(), fallback);
                     });
}

void TDesktopNotices::Answered(quint32 id, bool taken, const std::function<void()>& fallback) {
    // Cleared before any Send below, which sets it again for the notice that was waiting.
    sending_ = false;
    if (taken) {
        shownId_ = id;
    } else if (fallback) {
        fallback();
    }
    // The waiting notice is sent only now, with the id this answer just gave.
    if (next_) {
        TNotice notice = std::move(*next_);
        next_.reset();
        Send(std::move(notice));
    }
}
