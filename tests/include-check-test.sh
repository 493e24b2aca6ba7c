#!/usr/bin/env bash
# The include check on a small tree: it must name every file that reaches past the platform and
# none of those that do not, the platform's own Win32-named headers included, and every file of
# the Win32 backend that mixes the SDK with those names, directly or through a backend header.
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/include-check.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/app" "$tree/components" "$tree/platform/core" "$tree/platform/backends/qt" \
  "$tree/platform/backend" "$tree/platform/backends/win32" "$tree/platform/winapi" "$tree/platform/services"
add() { printf '%s\n' "$2" >"$tree/$1"; }
add app/uGood.cpp $'#include "platform/winapi/Windows.h"\n#include "platform/winapi/WinInet.h"\n#include <vector>'
add app/uSdk.cpp '#include <windows.h>'
add app/uBackend.cpp '#include "platform/backends/qt/Text.h"'
add components/Widget.cpp '#  include <QWidget>'
add components/Module.h '#include <QtCore/QObject>'
add platform/core/Http.cpp '#include <curl/curl.h>'
add platform/backends/qt/Text.cpp '#include <QString>'  # a backend's own file may
add platform/winapi/WinInet.h '#include "platform/core/System.h"'
add platform/services/Http.h '#include "platform/winapi/WinInet.h"'
add platform/backend/Loop.h '#include <functional>'
add platform/backends/win32/NativeTray.cpp $'#include <windows.h>\n#include <shellapi.h>\n#include "platform/winapi/ShellApi.h"'
add platform/backends/win32/NativeHttp.cpp $'#include <wininet.h>\n#include "platform/services/Http.h"'
add platform/backends/win32/NativeLoop.cpp $'#include <windows.h>\n#include "platform/backend/Loop.h"'
add platform/backends/win32/WinInet.cpp '#include "platform/services/Http.h"'
# The layers: each folder includes only from the folders it builds on.
mkdir -p "$tree/platform/controls" "$tree/platform/backends/curl"
add platform/core/Layered.cpp '#include "platform/controls/Forms.h"'
add platform/controls/Form.cpp $'#include "platform/backend/Toolkit.h"\n#include "platform/core/Classes.h"'
add platform/backends/curl/CurlHttp.cpp $'#include "platform/backend/Http.h"\n#include "platform/backends/qt/Text.h"'
add app/main.cpp '#include "platform/backends/SystemBackends.h"'
status=0
out=$("$check" "$tree") || status=$?
fail() { echo "$1"; echo "$out"; exit 1; }
[ "$status" -eq 1 ] || fail "the check passed a tree with bad includes"
for bad in app/uSdk.cpp app/uBackend.cpp components/Widget.cpp components/Module.h \
  platform/core/Http.cpp platform/backends/win32/NativeTray.cpp platform/backends/win32/NativeHttp.cpp \
  platform/core/Layered.cpp platform/backends/curl/CurlHttp.cpp; do
  grep -q "$bad:" <<<"$out" || fail "not named: $bad"
done
for good in app/uGood.cpp platform/backends/qt/Text.cpp platform/backends/win32/NativeLoop.cpp \
  platform/backends/win32/WinInet.cpp platform/controls/Form.cpp app/main.cpp; do
  ! grep -q "$good" <<<"$out" || fail "named wrongly: $good"
done
rm "$tree"/app/uSdk.cpp "$tree"/app/uBackend.cpp "$tree"/components/* "$tree"/platform/core/* \
  "$tree"/platform/backends/win32/Native{Tray,Http}.cpp "$tree"/platform/backends/curl/CurlHttp.cpp
"$check" "$tree" >/dev/null || fail "the check failed a clean tree"
echo "the include check names exactly the files that reach past the platform or their layer"
