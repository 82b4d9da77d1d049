#!/bin/sh
# A small drawing with every extra, printed by LibreCAD (dxf2pdf, then
# pdftoppm) and its SVG picture screenshotted by headless Chromium; the two
# pictures stay in FOLDER for a person to look at (librecad-1.png,
# chromium.png). Fails when a program fails or a picture comes out blank.
#
#   print_and_screenshot.sh TRAVEX-DXF FOLDER
set -eu
program=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
# Three spans of 5, 6 and 4 m under three patterned load conditions; scales
# 1 cm = 1000 kgm, 1000 kg, 1:50; axes 20 cm apart.
printf '%s' ' 3 ,3, 3 ,3, 5 ,5, 6 ,6, 4 ,4, 2000 ,2000, 0 ,0,-7000 ,-7000, 2000 ,2000,-7000 ,-7000,-6000 ,-6000, 2000 ,2000,-6000 ,-6000, 0 ,0, 2000 ,2000, 0 ,0,-5500 ,-5500, 800 ,800,-5500 ,-5500,-4500 ,-4500, 2000 ,2000,-4500 ,-4500, 0 ,0, 800 ,800, 0 ,0,-4000 ,-4000, 2000 ,2000,-4000 ,-4000,-3500 ,-3500, 800 ,800,-3500 ,-3500, 0 ,0, 1000 ,1000, 50 ,50, 0 ,PICTURE,S, 20 ,20, 1000 ,1000,EOF' > PICTURE.cad
"$program" --valori --inviluppo --strati --svg PICTURE.cad
mkdir -m 700 -p runtime
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$(pwd)/runtime librecad dxf2pdf -a -f 10,10,10,10 PICTURE.DXF > librecad.log 2>&1
pdftoppm -png -r 100 PICTURE.pdf librecad
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --screenshot="$(pwd)/chromium.png" \
  --window-size=1500,1700 "file://$(pwd)/PICTURE.svg" > chromium.log 2>&1
# A page with one short line comes out at about 4.5 kB at 100 dpi; the
# diagrams' hatching makes several times that.
for picture in librecad-1.png chromium.png; do
  size=$(wc -c < "$picture")
  echo "$picture: $size bytes"
  [ "$size" -gt 8000 ] || { echo "$picture looks blank"; exit 1; }
done
