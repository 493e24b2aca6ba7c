// Resources by FindResourceW and LoadResource: the bytes stay mapped with the module.
#include "platform/backends/win32/Win32NativeResources.h"

#include <windows.h>

#include "platform/os/win32/Win32Text.h"

namespace win32 {

// Looks the name up among the running program's own resources; TResourceType::Bitmap searches
// RT_BITMAP and every other type RT_RCDATA.
std::optional<AnsiString> ResourceBytes(TResourceType type, const AnsiString& name) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring wideName = ToWide(name);
    const HRSRC resource = FindResourceW(module, wideName.c_str(),
                                         type == TResourceType::Bitmap ? RT_BITMAP : RT_RCDATA);
    if (!resource) return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    // The result is a copy of SizeofResource bytes; a failed FindResourceW, LoadResource or
    // LockResource gives nothing instead.
    return AnsiString(static_cast<const char*>(bytes), SizeofResource(module, resource));
}

}  // namespace win32
