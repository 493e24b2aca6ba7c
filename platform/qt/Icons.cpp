// Icon resources: each name is loaded once and keeps its handle for the life of the program,
// as the shared icons of the original platform did.
#include "platform/qt/Icons.h"

#include <QImage>
#include <QPixmap>
#include <map>

#include "platform/Windows.h"
#include "platform/backend/Resources.h"

namespace {
struct TIconTable {
    std::map<AnsiString, HICON> byName;
    std::map<HICON, QImage> pictures;
};
TIconTable& Table() {
    static TIconTable table;
    return table;
}
}  // namespace

const HINSTANCE HInstance = reinterpret_cast<HINSTANCE>(0x400000);

HICON LoadIcon(HINSTANCE instance, const char* name) {
    if (instance != HInstance || !name) return nullptr;
    auto& table = Table();
    if (const auto it = table.byName.find(name); it != table.byName.end()) return it->second;
    const auto bytes = FindResource(AnsiString("icons/") + name + ".ico");
    if (!bytes) return nullptr;
    // An image, not a pixmap: loading needs no running GUI, so tests without a display can.
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<int>(bytes->size()), "ICO")) {
        return nullptr;
    }
    const HICON handle = reinterpret_cast<HICON>(0x2000 + 4 * (table.byName.size() + 1));
    table.byName[name] = handle;
    table.pictures[handle] = image;
    return handle;
}

QImage ImageFromHandle(HICON icon) {
    const auto it = Table().pictures.find(icon);
    return it == Table().pictures.end() ? QImage() : it->second;
}

QIcon IconFromHandle(HICON icon) {
    const QImage image = ImageFromHandle(icon);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
