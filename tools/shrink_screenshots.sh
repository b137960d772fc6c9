#!/usr/bin/env bash
# Shrinks the documentation's screenshots to half size with a palette, so the docs stay small
# (about a quarter of a megabyte per full-size frame otherwise). Needs imagemagick and pngquant:
#   sudo apt-get install imagemagick pngquant
#   tools/shrink_screenshots.sh docs/screenshots/room/*.png
set -euo pipefail
for f in "$@"; do
    convert "$f" -resize '960x540>' -strip "$f"
    pngquant --quality 80-95 --speed 1 --force --skip-if-larger --output "$f" "$f" || true
done
