#!/usr/bin/env bash
# Checks the portable Windows program that scripts/package-windows made: the zip holds one
# folder with zelmar-status.exe, LICENSE.txt and README.txt; the texts have Windows line ends;
# the program is a stripped 64-bit Windows GUI program that needs nothing but Windows' own DLLs.
# Usage: tests/windows/package-test.sh <zip>
set -euo pipefail
zip=$1
name=$(basename "$zip" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 -m zipfile -e "$zip" "$work"
found=$(cd "$work" && find . -type f | sort | tr '\n' ' ')
[ "$found" = "./$name/LICENSE.txt ./$name/README.txt ./$name/zelmar-status.exe " ] ||
  fail "the zip holds $found"
for text in LICENSE.txt README.txt; do
  [ "$(grep -c $'\r$' "$work/$name/$text")" -eq "$(wc -l <"$work/$name/$text")" ] ||
    fail "$text has lines without CR LF"
done
grep -q "zelmar-status [0-9]*\.[0-9]*\.[0-9]* for Windows" "$work/$name/README.txt" ||
  fail "the read-me does not name the version"
exe=$work/$name/zelmar-status.exe
file "$exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "not a 64-bit GUI program: $(file "$exe")"
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' && fail "the program is not stripped"
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
for dll in $dlls; do
  case $dll in
    # SHCORE.DLL, the monitors' DPIs, comes with Windows since 8.1.
    ADVAPI32.DLL | GDI32.DLL | KERNEL32.DLL | MSVCRT.DLL | SHCORE.DLL | SHELL32.DLL | USER32.DLL | \
      WININET.DLL) ;;
    *) fail "the program needs $dll, which Windows does not bring" ;;
  esac
done
echo "package-test: passed ($(stat -c %s "$zip") bytes; the program $(stat -c %s "$exe") bytes; needs $dlls)"
