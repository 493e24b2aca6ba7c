// The embedded files as resources of the program (resources/zelmar.rc): a window description is
// raw data under its path; a bitmap, a bitmap resource under its name, which holds the file
// less its file header. The icons are icon resources, which only LoadIcon reaches. The bytes
// stay mapped with the module.
#include "platform/backends/win32/Win32Toolkit.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/os/win32/Win32Text.h"

namespace {
constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t bitFields = 3;

std::uint32_t Read32(const AnsiString& bytes, std::size_t at) {
    std::uint32_t value = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);  // little-endian
    return value;
}

void Append(AnsiString& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The .bmp file of a bitmap resource: the file header put back in front of the bitmap's
// header, its colour table and its pixels.
AnsiString BitmapFile(const AnsiString& resource) {
    const std::uint32_t headerSize = Read32(resource, 0);
    const std::uint32_t bitCount = Read32(resource, 14) & 0xFFFF;
    const std::uint32_t compression = Read32(resource, 16);
    std::uint32_t colours = Read32(resource, 32);
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    std::uint32_t pixelsAt = fileHeaderSize + headerSize + 4 * colours;
    // The three colour masks follow the plain header rather than sit in it.
    if (headerSize == 40 && compression == bitFields) pixelsAt += 12;

    AnsiString file = "BM";
    Append(file, static_cast<std::uint32_t>(fileHeaderSize + resource.size()), 4);
    Append(file, 0, 4);
    Append(file, pixelsAt, 4);
    return file + resource;
}

// The bytes of the program's resource of that type and name (names are case-insensitive), or
// nothing when it has none.
std::optional<AnsiString> ResourceBytes(const wchar_t* type, const AnsiString& name) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring wideName = ToWide(name);
    const HRSRC resource = FindResourceW(module, wideName.c_str(), type);
    if (!resource) return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    return AnsiString(static_cast<const char*>(bytes), SizeofResource(module, resource));
}

bool Splits(const AnsiString& path, const char* folder, const char* extension, AnsiString& name) {
    const std::size_t prefix = std::strlen(folder);
    const std::size_t suffix = std::strlen(extension);
    if (path.size() <= prefix + suffix || path.compare(0, prefix, folder) != 0 ||
        path.compare(path.size() - suffix, suffix, extension) != 0) {
        return false;
    }
    name = path.substr(prefix, path.size() - prefix - suffix);
    return true;
}
}  // namespace

std::optional<AnsiString> TWin32Toolkit::EmbeddedFile(const AnsiString& path) {
    AnsiString name;
    if (Splits(path, "bitmaps/", ".bmp", name)) {
        const auto bitmap = ResourceBytes(RT_BITMAP, name);
        if (!bitmap) return std::nullopt;
        return BitmapFile(*bitmap);
    }
    return ResourceBytes(RT_RCDATA, path);
}
