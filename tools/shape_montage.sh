#!/usr/bin/env bash
# Lays the pictures of one shape's screens (NN-name.png, from tools/screenshots_shapes.txt or
# platform/web/test/shape_shots.mjs) out in one picture, four to a row, each named under it.
#   tools/shape_montage.sh SHOTS_DIR OUT.png      (ImageMagick's montage)
set -euo pipefail
dir=$1 out=$2
first=$(ls "$dir"/*.png | head -1)
read -r w h < <(identify -format '%w %h\n' "$first")
# every tile 400 pixels wide, as tall as the shape asks; 256 colours keep the file small
tile="400x$((400 * h / w))"
montage "$dir"/*.png -tile 4x -geometry "$tile+6+6" -background '#9A948C' -fill '#FFFFFF' \
    -pointsize 15 -set label "%t" +dither -colors 256 "PNG8:$out"
