#!/usr/bin/env bash
# Fails when a file of the units, the components or the toolkit-free part of the platform
# includes a header of Qt, libcurl or the Windows SDK, or one of a backend's own folders (which
# include them); names each file and line. Those files build on every backend and see only the
# platform's headers. Also fails when a file of the Win32 backend includes both an SDK header
# and one of the platform's Win32-named headers (platform/Windows.h, WinUser.h, WinGdi.h,
# ShellApi.h, WinInet.h, or a header of the platform that includes one), whose names the SDK
# defines otherwise. Checks the tree given (default: this repository).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
folders=()
for folder in app components platform/core platform/controls platform/backend; do
  [ -d "$folder" ] && folders+=("$folder")
done
qt='Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>"]|q[a-z_]+\.h[>"]'
curl='curl/'
sdk='(windows|winuser|wingdi|wininet|winbase|windef|winnt|winerror|winreg|winsock2|ws2tcpip|shellapi|shlobj|shlwapi|commctrl|commdlg|objbase|mmsystem|tchar)\.h[>"]'
backends='platform/(qt|curl|posix|win32)/'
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
# any depth.
includes_any() { # file, header paths: whether the file includes one of them (in $hit)
  local file=$1
  shift
  for hit in "$@"; do
    grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${hit//./\\.}\"" "$file" && return 0
  done
  return 1
}
named=(platform/Windows.h platform/WinUser.h platform/WinGdi.h platform/ShellApi.h platform/WinInet.h)
if [ -d platform ]; then
  grew=1
  while [ "$grew" -eq 1 ]; do
    grew=0
    while IFS= read -r header; do
      [[ " ${named[*]} " == *" $header "* ]] && continue
      if includes_any "$header" "${named[@]}"; then named+=("$header"); grew=1; fi
    done < <(find platform -name '*.h' | sort)
  done
fi
mixed=()
if [ -d platform/win32 ]; then
  while IFS= read -r file; do
    grep -qiE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$sdk" "$file" &&
      includes_any "$file" "${named[@]}" && mixed+=("$file: $hit")
  done < <(find platform/win32 -name '*.h' -o -name '*.cpp' | sort)
fi
if [ "${#mixed[@]}" -gt 0 ]; then
  echo "these files include a Windows SDK header and a Win32-named header of the platform:"
  printf '  %s\n' "${mixed[@]}"
  status=1
fi
[ "$status" -eq 0 ] || exit 1
echo "includes: $(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | wc -l) files see only the platform"
