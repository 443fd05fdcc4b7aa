#!/usr/bin/env bash
# Calibrating and measuring through the viewer control in oxu-host: on the floor plan of the demo
# package the calibrate tool (6) picks the inner wall from (120, 520) to (480, 520), 3.6 inches
# of drawing; the Calibration dialog is answered with 30 ft, which makes the page's scale 100, and the
# Measurement Settings dialog with feet and two decimals.
# With the measure bar in the left column, the line tool (7) measures the wall again and the
# rectangle tool (9) spans the terrace; the results bar shows their values, which are printed as
# it shows them (the rectangle's corners snap onto the terrace's), and the control window with the
# bar is written to measure.png. Page points become window pixels through the control's own
# GetWorldSpacePoint, read at two pixels.
# Usage: demo-measure.sh BUILD_DIR PACKAGE REGISTRY OUT
set -euo pipefail
BUILD_DIR=$1 PACKAGE=$2 REGISTRY=$3 OUT=$4
host() { "$BUILD_DIR/bin/oxu-host" --registry "$REGISTRY" -; }
# The measure bar chosen for the left column, so that both runs lay the window out alike.
open_script() {
  printf 'create OrlixClientX.OrlixClientXView_1 800 600\ncall SetOrlixXParam "markuptoolbartype" "2" 0\nput Filename "%s"\npump 600\n' "$PACKAGE"
}

# The page point under window pixels (0, 0) and (1000, 1000) of the drawing window, and where
# that window lies in the control's.
probe=$({ open_script; printf 'call GetWorldSpacePoint 0 0 ? ?\ncall GetWorldSpacePoint 1000 1000 ? ?\nwindows\n'; } | host)
read -r wx0 wy0 wx1 wy1 <<<"$(echo "$probe" | sed -n 's/^result WorldX=\([^ ]*\) WorldY=\(.*\)$/\1 \2/p' | tr '\n' ' ')"
read -r ox oy <<<"$(echo "$probe" | sed -n 's/^ *OxuWindow id=0 "" (\([0-9-]*\),\([0-9-]*\),.*/\1 \2/p' | tail -1)"
pixel() {  # page x, page y -> control window x, y
  awk -v x="$1" -v y="$2" -v a="$wx0" -v b="$wy0" -v c="$wx1" -v d="$wy1" -v ox="$ox" -v oy="$oy" \
    'BEGIN { printf "%d %d", ox + (x - a) * 1000 / (c - a) + 0.5, oy + (y - b) * 1000 / (d - b) + 0.5 }'
}
read -r ax ay <<<"$(pixel 120 520)"
read -r bx by <<<"$(pixel 480 520)"
read -r cx cy <<<"$(pixel 700 120)"
read -r dx dy <<<"$(pixel 980 300)"

clicks() {  # two points clicked one after the other, the pointer moving to each first
  printf 'move %d %d\nclick %d %d\nmove %d %d\nclick %d %d\npump 100\n' "$1" "$2" "$1" "$2" "$3" "$4" "$3" "$4"
}
# Calibrate on the wall (its ends snap), then measure the wall and the terrace with the measure
# bar's tools.
result=$({ open_script
  printf 'put MouseTool 6\nanswer dialog 110 select 2375 1 text 243 "30" click 1\n'
  clicks "$((ax + 2))" "$((ay + 1))" "$((bx - 1))" "$((by - 2))"
  printf 'get CalibrationComplete\nget MouseTool\ncall GetDefaultMeasureScaleForPage 0 ?\n'
  # Measurement Settings: English, feet, two decimals.
  printf 'answer dialog 111 select 257 0 select 259 1 select 263 2 click 1\ncall ShowMeasurementSettings\n'
  clicks "$((ax + 2))" "$((ay + 1))" "$((bx - 1))" "$((by - 2))"
  printf 'windows\nput MouseTool 9\n'
  clicks "$cx" "$cy" "$dx" "$dy"
  printf 'windows\nrender %s\nrender %s\n' "$OUT/control-measured.png" "$OUT/measure.png"
} | host)
echo "$result" | grep -E '^CalibrationComplete|^MouseTool|^event CalibrationComplete' | sed 's/^/  oxu-host, calibration: /'
factor=$(echo "$result" | sed -n 's/^result pVal=\(.*\)$/\1/p')
echo "  oxu-host, calibration: 3.6 in of drawing are 30 ft: the page's scale is $factor"
# The results bar's fields as the two trees list them: the wall's length, then the terrace's sides
# and area.
field() { echo "$result" | sed -n "s/^ *EDIT id=$1 \"\([^\"]*\)\".*/\1/p" | sed -n "${2}p"; }
echo "  oxu-host, results bar: the line tool on the wall shows \"$(field 2903 1)\""
echo "  oxu-host, results bar: the rectangle tool on the terrace shows \"$(field 2903 2)\" by \"$(field 2904 2)\", \"$(field 2905 2)\""
echo "  oxu-host, rectangle tool: the control with the measured rectangle, in $OUT/control-measured.png"
echo "  oxu-host, results bar: the control window with the results bar, in $OUT/measure.png"
