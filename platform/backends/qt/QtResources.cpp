// The embedded resources, compiled in by Qt's resource system.
#include "platform/backends/qt/QtToolkit.h"

#include <QFile>

// The resources sit in the static platform library, where nothing would pull them into the
// program; initialising them by hand keeps them. (Q_INIT_RESOURCE must stay outside namespaces.)
static void InitResources() {
    Q_INIT_RESOURCE(zelmar);
}

std::optional<AnsiString> qt::EmbeddedFile(const AnsiString& path) {
    static const bool initialised = (InitResources(), true);
    (void)initialised;
    QFile file(QString::fromStdString(":/" + path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return AnsiString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<AnsiString> TQtToolkit::EmbeddedFile(const AnsiString& path) {
    return qt::EmbeddedFile(path);
}
