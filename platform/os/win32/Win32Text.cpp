// Windows-1252 across the Win32 boundary, by MultiByteToWideChar and WideCharToMultiByte.
#include "platform/os/win32/Win32Text.h"

#include <windows.h>

namespace {
constexpr UINT codePage = 1252;

// The bytes of text, and whether a character had none of its own.
AnsiString Converted(const std::wstring& text, bool& lost) {
    lost = false;
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // No best fit: a character without its own byte becomes the default "?", never a look-alike.
    const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size,
                                           nullptr, 0, nullptr, nullptr);
    AnsiString bytes(static_cast<std::size_t>(length), '\0');
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), length,
                        nullptr, &usedDefault);
    lost = usedDefault;
    return bytes;
}
}  // namespace

std::wstring ToWide(const AnsiString& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

AnsiString FromWide(const std::wstring& text) {
    bool lost;
    return Converted(text, lost);
}

bool FitsWindows1252(const std::wstring& text) {
    bool lost;
    Converted(text, lost);
    return !lost;
}
