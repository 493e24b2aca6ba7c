# Sourced by the install and package tests: checks every file of an installed tree (the folder
# that holds usr/) with the tools that judge them. The caller defines fail.

need_validators() {
  local missing=() t
  for t in desktop-file-validate appstreamcli man identify; do
    command -v "$t" >/dev/null || missing+=("$t")
  done
  ((${#missing[@]} == 0)) || fail "missing tools: ${missing[*]} (scripts/setup installs them)"
}

# validate_tree <root>: the program, the desktop entry, the icons, the AppStream metadata and the
# manual page (plain or gzipped), and nothing else.
validate_tree() {
  local root=$1 file size warnings
  need_validators
  [ -x "$root/usr/bin/zelmar-status" ] || fail "no usr/bin/zelmar-status"
  desktop-file-validate "$root/usr/share/applications/zelmar-status.desktop" ||
    fail "the desktop entry is not valid"
  for size in 16 22 24 32 48 64 128 256; do
    file=$root/usr/share/icons/hicolor/${size}x${size}/apps/zelmar-status.png
    [ "$(identify -format '%m %wx%h' "$file" 2>/dev/null)" = "PNG ${size}x${size}" ] ||
      fail "no ${size}x${size} PNG icon at $file"
  done
  appstreamcli validate --no-net --pedantic \
    "$root/usr/share/metainfo/org.example.zelmar_status.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "the AppStream metadata is not valid: $(cat "$work/appstream")"
  file=$(ls "$root"/usr/share/man/man1/zelmar-status.1*)
  # man says nothing on standard error for a page that formats without a warning.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  (cd "$root" && find . -type f | sort) >"$work/files"
  (cd "$root" && find . -type f | grep -v -E '^\./usr/(bin/zelmar-status|share/(applications/zelmar-status\.desktop|icons/hicolor/[0-9]+x[0-9]+/apps/zelmar-status\.png|metainfo/org\.example\.zelmar_status\.metainfo\.xml|man/man1/zelmar-status\.1(\.gz)?|doc/zelmar-status/(copyright|changelog\.gz)))$') >"$work/extra" || true
  [ ! -s "$work/extra" ] || fail "files nobody asked for: $(cat "$work/extra")"
  echo "valid: the program, the desktop entry, 8 icons, the AppStream metadata, the manual page"
}
