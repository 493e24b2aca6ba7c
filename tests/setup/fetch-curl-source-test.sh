#!/usr/bin/env bash
# scripts/fetch-curl-source against package archives made here: a local archive whose curl is of
# another version than any installed one is fetched (over a stale source) and built; an archive
# without curl, no source entries at all, and an archive that does not answer each fail with a
# message that says so, or keep the source there is.
# Usage: fetch-curl-source-test.sh <curl source tree to repackage>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
template=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # <description> <command...>
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
fails() { ! "$@"; }

# A curl source package of a version no archive has, native so that it needs no upstream tarball.
version=7.88.1+zelmartest1
mkdir -p "$work/archive" "$work/empty-archive" "$work/pkg"
tree=$work/pkg/curl-$version
cp -a "$template" "$tree"
rm -rf "$tree/.pc"
echo "3.0 (native)" >"$tree/debian/source/format"
{
  printf 'curl (%s) bookworm; urgency=medium\n\n  * A test build.\n\n' "$version"
  printf ' -- zelmar-status maintainers <maintainers@zelmar-status.example.org>  Wed, 16 Dec 2026 00:00:00 +0000\n\n'
  cat "$template/debian/changelog"
} >"$tree/debian/changelog"
(cd "$work/pkg" && dpkg-source -Zgzip -z1 -b "curl-$version" >/dev/null)
mv "$work/pkg"/curl_"$version".* "$work/archive/"
(cd "$work/archive" && dpkg-scansources . >Sources 2>/dev/null)
: >"$work/empty-archive/Sources"

fetch() { # <sources.list contents> <deps folder>: runs the fetch, output in $work/out
  printf '%s\n' "$1" >"$work/sources.list"
  ZELMAR_APT_SOURCES=$work/sources.list ZELMAR_DEPS=$2 "$root/scripts/fetch-curl-source" >"$work/out" 2>&1
}
said() { grep -q -- "$1" "$work/out" || { cat "$work/out"; false; }; }
source_version() { dpkg-parsechangelog -l "$1/curl-source/debian/changelog" -S Version; }

# A stale source is replaced by the archive's.
deps=$work/deps
mkdir -p "$deps/curl-source/debian"
printf 'curl (7.0.0-1) bookworm; urgency=low\n\n  * old\n\n -- x <x@example.org>  Mon, 01 Jan 2024 00:00:00 +0000\n' >"$deps/curl-source/debian/changelog"
touch "$deps/curl-source/stale-file"
check "fetches the archive's curl" fetch "deb-src [trusted=yes] file:$work/archive ./" "$deps"
check "says which version it fetches" said "fetching Debian's curl source $version"
check "the stale source is replaced" test "$(source_version "$deps")" = "$version" -a ! -e "$deps/curl-source/stale-file"
check "asks again and keeps what is current" fetch "deb-src [trusted=yes] file:$work/archive ./" "$deps"
check "...without fetching it again" test ! -s "$work/out"

# No curl in the archive, no source entries, an archive that is not there.
check "an archive without curl fails" fails fetch "deb-src [trusted=yes] file:$work/empty-archive ./" "$work/deps-empty"
check "...saying that the archive has no curl" said "serves no source package 'curl'"
check "no source entries fail" fails fetch "" "$work/deps-empty"
check "...saying so" said "no Debian package source is configured"
check "an archive that does not answer fails when there is no source" fails fetch "deb-src [trusted=yes] file:$work/missing ./" "$work/deps-empty"
check "...saying so" said "did not answer, and there is no curl source"
check "...but keeps a source there is" fetch "deb-src [trusted=yes] file:$work/missing ./" "$deps"
check "...saying which" said "keeping curl's source $version"

# The build makes the fetched version, once.
mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(curl_check C)
set(ZELMAR_ROOT $root)
include($root/cmake/Curl.cmake)
CMAKE
configure() { cmake -S "$work/project" -B "$work/build" -G Ninja -DZELMAR_DEPS="$deps" >"$work/out" 2>&1; }
check "the build makes libcurl of the fetched source" configure
check "...and says which version" said "building HTTP-only libcurl $version"
check "...into the folder of its compiler" test -f "$(echo "$deps"/libcurl/*/lib/libcurl.a)"
rm -rf "$work/build"
check "a second build folder uses it" configure
check "...without building it again" said "HTTP-only libcurl $version from $deps/libcurl/"

[ "$failures" -eq 0 ]
