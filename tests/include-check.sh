#!/usr/bin/env bash
# Fails when a file of the units, the components or the toolkit-free part of the platform
# includes a header of Qt, libcurl or the Windows SDK, or one of a backend's own folders (which
# include them); names each file and line. Those files build on every backend and see only the
# platform's headers. Checks the tree given (default: this repository).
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
if [ -n "$found" ]; then
  echo "these files include a toolkit, HTTP client or system header, or a backend's own:"
  printf '  %s\n' "$found"
  exit 1
fi
echo "includes: $(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | wc -l) files see only the platform"
