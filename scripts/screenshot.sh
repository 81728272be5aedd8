#!/usr/bin/env bash
# Starts the program on a virtual screen with a designed ship and saves a picture of its main
# window as docs/window.png (or the file given as the first argument).
#
#   bash scripts/screenshot.sh [PNG [DESIGN-SCRIPT [dark | search:TEXT]]]
#
# "dark" takes the picture in the dark colour scheme; "search:TEXT" types TEXT into the search
# field above the component tree before the picture is taken.
#
# The ship comes from a library file that kvarzon-cli writes from a design script
# (scripts/screenshot.kvs, or the second argument): the window loads its first project from
# the tab "Все  проекты", goes back to the compartment lists and shows a weapon in the
# component browser, all with mouse clicks and key presses. Needs xvfb, xauth, xdotool and
# imagemagick; the program must be built (scripts/build.sh build).
#
# The virtual screen is 1280 × 1024, or SCREEN (say SCREEN=1024x768) when that is set; the window
# opens at the size it would take on such a screen.
#
# With --compare first, the picture is the comparison window instead (docs/compare.png, from
# scripts/compare.kvs): the loaded first project against the second, opened from the project
# list's context menu.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
shot=window
if [[ ${1:-} == --compare ]]; then
    shot=compare
    shift
fi
declare -A defaults=([window]=screenshot [compare]=compare)
out=$(realpath -m "${1:-$here/docs/$shot.png}")
design=$(realpath "${2:-$here/scripts/${defaults[$shot]}.kvs}")
mode=${3:-}
build=$here/build
for built in app/kvarzon cli/kvarzon-cli tools/places/control_places; do
    [[ -x "$build/$built" ]] || { echo "Build the program first: bash scripts/build.sh build"; exit 1; }
done
for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "Missing $tool (apt-get install xvfb xauth xdotool imagemagick)"; exit 1; }
done
mkdir -p "$(dirname "$out")"

# Runs inside the virtual screen, from a scratch working folder holding the built pictures and
# the prepared library (so no library file of the user is read or written).
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
build=$1
out=$2
design=$3
shot=$4
mode=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -f "$build"/pictures/*.bmp "$work"/ 2>/dev/null || true
cd "$work"
if ! answers=$("$build/cli/kvarzon-cli" "$design"); then
    echo "The design script has lines kvarzon-cli does not understand:"
    grep '"error"' <<<"$answers" || true
    exit 1
fi
[[ -s default.kvz ]] || { echo "The design script saved no default.kvz"; exit 1; }

# Where to click: the window has a fixed layout, measured on this same screen.
declare -A at
while read -r name x y; do
    at[$name]="$x $y"
done < <(QT_QPA_PLATFORM=xcb "$build/tools/places/control_places" \
    PageControl2:0 PageControl2:1 ListBox5:0 ListBox5:1 BitBtn4 TreeView1:1 PageControl1:1 \
    ScrollBar1 2>/dev/null)

# The program's settings live in the scratch folder: the user's own are neither read nor changed.
export XDG_CONFIG_HOME="$work/config"
if [[ "$mode" == dark ]]; then
    mkdir -p "$XDG_CONFIG_HOME/kvarzon"
    printf '[window]\ncolourScheme=dark\n' >"$XDG_CONFIG_HOME/kvarzon/kvarzon.conf"
fi

# A Russian user's locale: the numbers show a decimal comma.
LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb "$build/app/kvarzon" &
pid=$!
window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
done
if [[ -z "$window" ]]; then
    kill "$pid"; echo "The window did not appear"; exit 1
fi
sleep 0.5
click() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" ${at[$1]} click 1
    sleep 0.3
}
click PageControl2:1
click ListBox5:0
click BitBtn4
if [[ $shot == compare ]]; then
    # Half the hold loaded: a middle click puts the cargo bar's thumb where it was clicked.
    click PageControl1:1
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" ${at[ScrollBar1]} click 2
    sleep 0.3
    # "Сравнить с текущим", the second item of the project list's context menu.
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" ${at[ListBox5:1]} click 3
    sleep 0.5
    xdotool key Down Down Return
    compare=""
    for _ in $(seq 1 100); do
        compare=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | head -1 || true)
        [[ -n "$compare" ]] && break
        sleep 0.1
    done
    [[ -n "$compare" ]] || { kill "$pid"; echo "The comparison window did not appear"; exit 1; }
    window=$compare
    sleep 0.5
else
    click PageControl2:0
    # The weapons node, opened with the keyboard; the browser shows "Тяжелый лазер".
    click TreeView1:1
    xdotool key Right Down Down
    sleep 0.5
    if [[ "$mode" == search:* ]]; then
        xdotool key ctrl+f
        sleep 0.3
        xdotool type --delay 80 "${mode#search:}"
    fi
    sleep 0.5
fi
# The pointer stays off the window, so no tooltip or hover shows.
xdotool mousemove 0 0
sleep 0.3

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER
xvfb-run --auto-servernum --server-args="-screen 0 ${SCREEN:-1280x1024}x24" bash "$inner" "$build" "$out" "$design" "$shot" "$mode"
echo "Saved $out"
