#!/usr/bin/env bash
# Fails when a file of the units, the components or the toolkit-free part of the platform
# includes a header of Qt, libcurl or the Windows SDK, or one of a backend's own folders (which
# include them); names each file and line. Those files build on every backend and see only the
# platform's headers. Also fails when a file of the Win32 backend includes both an SDK header
# and one of the platform's Win32-named headers (platform/winapi/Windows.h, WinUser.h,
# WinGdi.h, ShellApi.h, WinInet.h, or a header of the platform that includes one), whose names the SDK
# defines otherwise. Checks the tree given (default: this repository).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
folders=()
for folder in app components platform/core platform/controls platform/backend platform/winapi \
  platform/services; do
  [ -d "$folder" ] && folders+=("$folder")
done
qt='Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>"]|q[a-z_]+\.h[>"]'
curl='curl/'
sdk='(windows|winuser|wingdi|wininet|winbase|windef|winnt|winerror|winreg|winsock2|ws2tcpip|shellapi|shlobj|shlwapi|commctrl|commdlg|objbase|mmsystem|tchar)\.h[>"]'
backends='platform/(os|backends/[a-z0-9]+)/'
found=$(grep -rinE --include='*.h' --include='*.cpp' \
  "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($qt|$curl|$sdk|$backends)" \
  "${folders[@]}" || true)
status=0
if [ -n "$found" ]; then
  echo "these files include a toolkit, HTTP client or system header, or a backend's own:"
  printf '  %s\n' "$found"
  status=1
fi

# The platform's Win32-named headers, and the platform's headers that include one of them, to
# any depth: read from the include lines of every header at once, then grown to a fixed point.
edges() { # files...: "file included" for each include of a platform header
  grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/[^"]*"' "$@" 2>/dev/null |
    sed -E 's/^([^:]*):.*"(platform\/[^"]*)".*/\1 \2/' || true
}
mixed=()
if [ -d platform/backends/win32 ]; then
  named=$(edges $(find platform -name '*.h') | awk '
    {inc[NR] = $2; from[NR] = $1}
    END {
      split("platform/winapi/Windows.h platform/winapi/WinUser.h platform/winapi/WinGdi.h platform/winapi/ShellApi.h platform/winapi/WinInet.h", n)
      for (i in n) named[n[i]] = 1
      do {
        grew = 0
        for (k in inc) if ((inc[k] in named) && !(from[k] in named)) { named[from[k]] = 1; grew = 1 }
      } while (grew)
      for (h in named) print h
    }')
  while IFS= read -r line; do
    [ -n "$line" ] && mixed+=("$line")
  done < <(
    sdk_files=$(grep -liE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$sdk" \
      $(find platform/backends/win32 -name '*.h' -o -name '*.cpp') || true)
    [ -z "$sdk_files" ] || edges $sdk_files | awk -v named="$named" '
      BEGIN {split(named, n, "\n"); for (i in n) isnamed[n[i]] = 1}
      ($2 in isnamed) && !seen[$1]++ {print $1 ": " $2}')
fi
if [ "${#mixed[@]}" -gt 0 ]; then
  echo "these files include a Windows SDK header and a Win32-named header of the platform:"
  printf '  %s\n' "${mixed[@]}"
  status=1
fi

# The layers: a folder includes the platform's headers only from the folders it builds on, so
# that every target links downward (platform/README.md). The first matching line decides.
may_include() { # folder of the including file: the folders it may include from
  case "$1" in
    platform/core) echo "core" ;;
    platform/os/*) echo "core ${1#platform/}" ;;
    platform/backend) echo "core backend" ;;
    platform/winapi) echo "core backend winapi" ;;
    platform/controls) echo "core backend winapi controls" ;;
    platform/services) echo "core backend controls winapi services" ;;
    platform/backends/null) echo "core backend backends/null" ;;
    # The fakes stand in for the Win32-named calls themselves; the Qt backend finds its
    # runtime folder as the XDG services do.
    platform/backends/fake) echo "core backend controls winapi services backends/fake" ;;
    platform/backends/qt) echo "core backend services backends/qt backends/xdg" ;;
    platform/backends/win32) echo "core backend services os/win32 backends/win32" ;;
    platform/backends/*) echo "core backend services ${1#platform/}" ;;
    platform/backends) echo "core backend controls winapi services backends/*" ;;
    # The history runs without a display: the core alone.
    app/history) echo "core" ;;
    app | components) echo "core controls winapi services backends/SystemBackends.h components" ;;
    *) echo "*" ;;
  esac
}
upward=()
while IFS= read -r file; do
  allowed=$(may_include "$(dirname "$file")")
  [ "$allowed" = "*" ] && continue
  while IFS= read -r included; do
    ok=0
    for folder in $allowed; do
      # shellcheck disable=SC2254 # the folders are patterns
      case "$included" in $folder/* | $folder) ok=1 ;; esac
    done
    [ "$ok" -eq 1 ] || upward+=("$file: platform/$included")
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform\/([^"]*)".*/\1/p' "$file")
done < <(find app components platform -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
if [ "${#upward[@]}" -gt 0 ]; then
  echo "these files include a header of a layer they do not build on:"
  printf '  %s\n' "${upward[@]}"
  status=1
fi
[ "$status" -eq 0 ] || exit 1
echo "includes: $(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | wc -l) files see only the platform"
