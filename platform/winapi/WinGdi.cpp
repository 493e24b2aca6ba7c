// Font handles: a table of the requests behind the handles the layer has handed out; the work
// area, unless a test fixed it, and the seams of the screen.
#include "platform/winapi/WinGdi.h"

#include <cstring>
#include <map>

#include "platform/backend/Toolkit.h"

namespace {
struct TFontEntry {
    LOGFONT request;
    bool watched;
};

// Never destroyed: fonts may be freed by objects that die among the static destructors.
std::map<HFONT, TFontEntry>& Fonts() {
    static auto& fonts = *new std::map<HFONT, TFontEntry>;
    return fonts;
}

// Handles never repeat, so a freed handle finds nothing later.
HFONT Register(const LOGFONT& request, bool watched) {
    static std::uintptr_t next = 0x4000;
    const HFONT font = reinterpret_cast<HFONT>(next += 4);
    Fonts()[font] = {request, watched};
    return font;
}
}  // namespace

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont) return nullptr;
    const HFONT font = Register(*logFont, true);
    if (const TFontWatch& watch = FontWatchSeam().Get()) watch(font, true);
    return font;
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
    const bool watched = it->second.watched;
    Fonts().erase(it);
    if (const TFontWatch& watch = FontWatchSeam().Get(); watch && watched) watch(font, false);
    return 1;
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param) return 0;
    const std::optional<TRect> area = WorkArea();
    if (!area) return 0;
    *static_cast<TRect*>(param) = *area;
    return 1;
}

TSeam<TFontWatch>& FontWatchSeam() {
    static TSeam<TFontWatch> seam;
    return seam;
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
