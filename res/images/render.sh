#!/bin/sh
# Renders the committed PNGs from their SVG sources; run by hand after changing the artwork
# (needs rsvg-convert, Debian package librsvg2-bin). The build itself uses the committed files.
set -e
cd "$(dirname "$0")"
for size in 16 24 32 48 64 72 96 128 256; do
    rsvg-convert -w "$size" -h "$size" drawlet.svg -o "drawlet-$size.png"
done
rsvg-convert -w 64 -h 15 toolbar128.svg -o toolbar128.png
