#!/usr/bin/env bash
# Fails when the committed icons are not what their sources draw: the .ico files and the palette
# bitmap as tools/icons/make-icons.py writes them (byte for byte), and the hicolor theme's
# pictures as tools/icons/make-theme-icons.sh draws them (pixel for pixel, since another
# ImageMagick may pack the same pixels otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/icons/make-icons.py" "$work/icons"
"$root/tools/icons/make-theme-icons.sh" "$work/hicolor"
drift=()
for file in ON.ico OFF.ico UNKNOWN.ico MAINICON.ico TTRAYICON.bmp; do
  cmp -s "$work/icons/$file" "$root/resources/icons/$file" || drift+=("resources/icons/$file")
done
for size in 16 22 24 32 48 64 128 256; do
  file=${size}x${size}/apps/zelmar-status.png
  differing=$(compare -metric AE "$work/hicolor/$file" "$root/resources/icons/hicolor/$file" null: 2>&1) ||
    drift+=("resources/icons/hicolor/$file ($differing pixels differ)")
done
if ((${#drift[@]})); then
  echo "not as their sources draw them (run tools/icons/make-icons.py, then make-theme-icons.sh):"
  printf '  %s\n' "${drift[@]}"
  exit 1
fi
echo "icons: as their sources draw them"
