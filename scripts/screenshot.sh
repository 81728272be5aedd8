#!/usr/bin/env bash
# Starts the program on a virtual screen and saves a picture of its main window as
# docs/window.png (or the file given as the first argument). Needs xvfb, xauth, xdotool and
# imagemagick; the program must be built (scripts/build.sh build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs/window.png}
program=$here/build/app/kvarzon
[[ -x "$program" ]] || { echo "Build the program first: bash scripts/build.sh build"; exit 1; }
for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "Missing $tool (apt-get install xvfb xauth xdotool imagemagick)"; exit 1; }
done
mkdir -p "$(dirname "$out")"

# Runs inside the virtual screen: start the program from a scratch working folder holding the
# built pictures (so no library file of the user is read or written), wait for the window, grab the screen and crop
# it to the window's frame.
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
program=$1
out=$2
pictures=$3
work=$(mktemp -d)
cp -f "$pictures"/*.bmp "$work"/ 2>/dev/null || true
cd "$work"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^Кварзон$' 2>/dev/null | head -1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
done
if [[ -z "$window" ]]; then
    kill "$pid"; echo "The window did not appear"; exit 1
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
kill "$pid"
wait "$pid" 2>/dev/null || true
rm -rf "$work"
INNER
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash "$inner" "$program" "$out" "$here/build/pictures"
echo "Saved $out"
