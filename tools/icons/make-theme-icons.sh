#!/usr/bin/env bash
# Draws the program's picture (MAINICON, 32 x 32) at the hicolor icon theme's usual sizes into
# resources/icons/hicolor, for the desktop entry and the software centre. Pixels are enlarged
# whole first, so the larger sizes keep the picture's crisp squares. Run it again after
# changing MAINICON and commit the files it writes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert "$root/resources/icons/MAINICON.ico" -filter Point -resize 256x256 "$work/256.png"
for size in 16 22 24 32 48 64 128 256; do
  folder=$root/resources/icons/hicolor/${size}x${size}/apps
  mkdir -p "$folder"
  # -strip: no time stamps in the files, so running the script again changes nothing.
  convert "$work/256.png" -filter Box -resize "${size}x${size}" -strip \
    "PNG32:$folder/zelmar-status.png"
done
