// Font handles: a table of the requests behind the handles the layer has handed out.
#include "platform/WinGdi.h"

#include <cstring>
#include <map>

namespace {
struct TFontEntry {
    LOGFONT request;
    bool counted;
};

// Never destroyed: fonts may be freed by objects that die among the static destructors.
std::map<HFONT, TFontEntry>& Fonts() {
    static auto& fonts = *new std::map<HFONT, TFontEntry>;
    return fonts;
}

TGdiFontCounts& Counts() {
    static TGdiFontCounts counts;
    return counts;
}

// Handles never repeat, so a freed handle finds nothing later.
HFONT Register(const LOGFONT& request, bool counted) {
    static std::uintptr_t next = 0x4000;
    const HFONT font = reinterpret_cast<HFONT>(next += 4);
    Fonts()[font] = {request, counted};
    return font;
}
}  // namespace

void InflateRect(TRect& rect, int dx, int dy) {
    rect.Left -= dx;
    rect.Top -= dy;
    rect.Right += dx;
    rect.Bottom += dy;
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont) return nullptr;
    ++Counts().Created;
    return Register(*logFont, true);
}

int GetObject(HFONT font, int size, void* buffer) {
    const LOGFONT* request = FontHandleRequest(font);
    if (!request || size <= 0 || !buffer) return 0;
    const int n = size < static_cast<int>(sizeof(LOGFONT)) ? size : sizeof(LOGFONT);
    std::memcpy(buffer, request, static_cast<std::size_t>(n));
    return n;
}

BOOL DeleteObject(HFONT font) {
    const auto it = Fonts().find(font);
    if (it == Fonts().end()) return 0;
    if (it->second.counted) ++Counts().Deleted;
    Fonts().erase(it);
    return 1;
}

TGdiFontCounts GdiFontCounts() {
    return Counts();
}

const LOGFONT* FontHandleRequest(HFONT font) {
    const auto it = Fonts().find(font);
    return it == Fonts().end() ? nullptr : &it->second.request;
}

HFONT NewFontHandle(const LOGFONT& logFont) {
    return Register(logFont, false);
}

void FreeFontHandle(HFONT font) {
    Fonts().erase(font);
}
