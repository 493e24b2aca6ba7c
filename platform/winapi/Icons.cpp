// Icon resources: each name is loaded once and keeps its handle for the life of the program,
// as the shared icons of the original platform did. The backend decodes the pictures; on
// Windows the system's own LoadIcon stands here instead.
#include <map>

#include "platform/backend/Picture.h"
#include "platform/backend/Toolkit.h"
#include "platform/winapi/Windows.h"

namespace {
struct TIconTable {
    std::map<AnsiString, HICON> byName;
    std::map<HICON, std::shared_ptr<const TPicture>> pictures;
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
    const auto bytes = Toolkit().FindResource(AnsiString("icons/") + name + ".ico");
    if (!bytes) return nullptr;
    std::shared_ptr<const TPicture> picture = Toolkit().DecodeIcon(*bytes);
    if (!picture) return nullptr;
    const HICON handle = reinterpret_cast<HICON>(0x2000 + 4 * (table.byName.size() + 1));
    table.byName[name] = handle;
    table.pictures[handle] = std::move(picture);
    return handle;
}

const TPicture* IconPicture(HICON icon) {
    const auto it = Table().pictures.find(icon);
    return it == Table().pictures.end() ? nullptr : it->second.get();
}
