#!/bin/sh
# The AutoCAD 2000 drawing (--r2000) with every extra, read and printed by
# LibreCAD (dxf2pdf, then pdftoppm); the picture stays in FOLDER for a
# person to look at (librecad-r2000-1.png). Fails when a program fails or
# the picture comes out blank.
#
#   librecad_r2000.sh TRAVEX-DXF FOLDER
set -eu
program=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
# Three spans of 5, 6 and 4 m under three patterned load conditions; scales
# 1 cm = 1000 kgm, 1000 kg, 1:50; axes 20 cm apart.
printf '%s' ' 3 ,3, 3 ,3, 5 ,5, 6 ,6, 4 ,4, 2000 ,2000, 0 ,0,-7000 ,-7000, 2000 ,2000,-7000 ,-7000,-6000 ,-6000, 2000 ,2000,-6000 ,-6000, 0 ,0, 2000 ,2000, 0 ,0,-5500 ,-5500, 800 ,800,-5500 ,-5500,-4500 ,-4500, 2000 ,2000,-4500 ,-4500, 0 ,0, 800 ,800, 0 ,0,-4000 ,-4000, 2000 ,2000,-4000 ,-4000,-3500 ,-3500, 800 ,800,-3500 ,-3500, 0 ,0, 1000 ,1000, 50 ,50, 0 ,R2000,S, 20 ,20, 1000 ,1000,EOF' > R2000.cad
"$program" --r2000 --valori --inviluppo --strati R2000.cad
mkdir -m 700 -p runtime
mkdir -p printed
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$(pwd)/runtime librecad dxf2pdf -a -f 10,10,10,10 -o printed/R2000.pdf R2000.DXF \
  > librecad.log 2>&1
printed=$(ls printed/*.pdf R2000.pdf 2>/dev/null | head -n 1)
[ -n "$printed" ] || { echo "LibreCAD printed nothing"; cat librecad.log; exit 1; }
pdftoppm -png -r 100 "$printed" librecad-r2000
size=$(wc -c < librecad-r2000-1.png)
echo "librecad-r2000-1.png: $size bytes"
# A page with one short line comes out at about 4.5 kB at 100 dpi.
[ "$size" -gt 8000 ] || { echo "the printed R2000 drawing looks blank"; exit 1; }
