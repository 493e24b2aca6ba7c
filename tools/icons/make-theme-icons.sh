#!/usr/bin/env bash
# Draws the program's picture (MAINICON) at the hicolor icon theme's usual sizes into
# resources/icons/hicolor (or the folder given), for the desktop entry and the software centre.
# Up to 32 pixels these are the icon's own images of those sizes, drawn for them: scaled, their
# letters would blur. The larger sizes come from the 32 x 32 image, its pixels enlarged whole
# first, so they keep its crisp squares. Run it again after changing MAINICON and commit the
# files it writes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
icon=$root/resources/icons/MAINICON.ico
out=${1:-$root/resources/icons/hicolor}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The index of the icon's image of that size.
frame() { identify -format '%w %p\n' "$icon" | awk -v s="$1" '$1 == s {print $2; exit}'; }
convert "$icon[$(frame 32)]" -filter Point -resize 256x256 "$work/256.png"
for size in 16 22 24 32 48 64 128 256; do
  folder=$out/${size}x${size}/apps
  mkdir -p "$folder"
  if ((size <= 32)); then
    source=("$icon[$(frame "$size")]")
  else
    source=("$work/256.png" -filter Box -resize "${size}x${size}")
  fi
  # -strip: no time stamps in the files, so running the script again changes nothing.
  convert "${source[@]}" -strip "PNG32:$folder/zelmar-status.png"
done
