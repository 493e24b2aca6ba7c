// The module's resources by type and name, in plain C++ for the layer's FindResource
// (win32/Resources.cpp); the SDK stays in NativeResources.cpp.
#pragma once

#include <optional>

#include "platform/core/System.h"

namespace win32 {

enum class TResourceType { Bitmap, RawData };

// The bytes of the running program's resource of that type and name (names are
// case-insensitive), or nothing when it has none.
std::optional<AnsiString> ResourceBytes(TResourceType type, const AnsiString& name);

}  // namespace win32
