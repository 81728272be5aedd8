#!/usr/bin/env bash
# Makes the Debian package and tries it on a fresh Debian 12, as a player without the build's
# packages would install it:
#
#   bash scripts/deb-check.sh [--fresh] [ROOT]
#
# ROOT (default /var/tmp/kvarzon-bookworm) holds a minimal Debian 12 that debootstrap makes on
# the first run; later runs reuse it (--fresh makes it anew). Each run works on a copy of it,
# removed at the end, so nothing a run installs is seen by the next.
#
# In the copy: apt installs the package from its file and must pull every library it needs by
# its declared dependencies alone (recommended packages left out); the programs and the Qt
# platform plugin must find all their libraries; kvarzon-cli must answer a design script as the
# build's does; then, on a virtual screen, the window must come up and close with Ctrl+Q,
# writing its library, both when started from a folder without pictures (pictures from the
# program's data folder, library in that folder) and as the menu entry starts it (library in
# the user's data folder); last, the recommended packages must install and bring Qt's Russian
# texts. Screenshots, logs and the package's fields land in build/deb-check/; look at the
# screenshots. Exits non-zero on any fault, after listing them.
#
# Needs the network, and root for debootstrap (installed when missing), chroot and mount; asks
# sudo when not root. Builds first (scripts/build.sh build) when the build is missing or stale.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
fresh=0
if [[ ${1:-} == --fresh ]]; then
    fresh=1
    shift
fi
root=$(realpath -m "${1:-/var/tmp/kvarzon-bookworm}")
mirror=${KVARZON_DEBIAN_MIRROR:-http://deb.debian.org/debian}
build=$here/build
out=$build/deb-check
script=jet_engine
player=player

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
as_root() { "${sudo_cmd[@]}" "$@"; }

faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}
step() { echo "== $*"; }

if ! command -v debootstrap >/dev/null && [[ ! -x /usr/sbin/debootstrap ]]; then
    as_root apt-get install -y -qq debootstrap >/dev/null || { echo "Installing debootstrap failed"; exit 1; }
fi

step "Building and packaging"
if [[ -f "$build/CMakeCache.txt" ]]; then
    cmake --build "$build" --parallel >/dev/null || { echo "The build failed"; exit 1; }
else
    bash "$here/scripts/build.sh" "$build" || { echo "The build failed"; exit 1; }
fi
rm -rf "$out"
mkdir -p "$out"
# The package as built, its fields and its files, before any install.
bash "$here/tests/app/deb_package_test.sh" "$build" "$build/package" || fault "the package is incomplete"
deb=$(find "$build/package" -maxdepth 1 -name 'kvarzon_*.deb' | head -1)
[[ -n "$deb" ]] || exit 1
cp "$build/package/fields.txt" "$build/package/contents.txt" "$out/"

step "A fresh Debian 12 in $root"
if [[ $fresh -eq 1 || ! -x "$root/usr/bin/apt-get" ]]; then
    as_root rm -rf "$root"
    as_root debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
        { tail -20 "$out/debootstrap.log"; echo "debootstrap failed"; exit 1; }
fi
system=$(mktemp -d /var/tmp/kvarzon-deb-check.XXXXXX)
mounted=()
cleanup() {
    local m
    for m in "${mounted[@]}"; do
        as_root umount -l "$m"
    done
    as_root rm -rf --one-file-system "$system"
}
trap cleanup EXIT
as_root cp -a "$root/." "$system/" || { echo "Copying the root failed"; exit 1; }
as_root mount -t proc proc "$system/proc" && mounted+=("$system/proc")
# debootstrap inside a container may leave /dev without its device files.
if [[ ! -c "$system/dev/null" ]]; then
    as_root mount --bind /dev "$system/dev" && mounted=("$system/dev" "${mounted[@]}")
fi
as_root cp /etc/resolv.conf "$system/etc/resolv.conf"
# No service starts inside the copy.
printf '#!/bin/sh\nexit 101\n' | as_root tee "$system/usr/sbin/policy-rc.d" >/dev/null
as_root chmod 755 "$system/usr/sbin/policy-rc.d"

in_root() {
    as_root chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
as_player() {
    as_root chroot --userspec="$player:$player" "$system" /usr/bin/env -i PATH=/usr/bin:/bin \
        LANG=C.UTF-8 "$@"
}
apt_install() {
    in_root apt-get install -y -q --no-install-recommends "$@" >>"$out/apt.log" 2>&1 ||
        { tail -30 "$out/apt.log"; fault "apt-get install $* failed"; exit 1; }
}

step "Installing the package"
as_root cp "$deb" "$system/tmp/"
in_root apt-get update -q >"$out/apt.log" 2>&1 || { tail "$out/apt.log"; echo "apt-get update failed"; exit 1; }
apt_install "/tmp/$(basename "$deb")"
in_root useradd --create-home "$player" || { echo "useradd failed"; exit 1; }

# Before anything else arrives that could lend the programs a library their dependencies lack.
# Every program and library of the package, and the Qt plugins for X, find all they link.
cat <<'LINKS' | as_root tee "$system/tmp/links.sh" >/dev/null
plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins
for f in $(dpkg -L kvarzon | grep -E '^/usr/games/.|\.so(\.|$)') \
    $plugins/platforms/libqxcb.so $plugins/xcbglintegrations/*.so; do
    echo "$f:"
    ldd "$f" || echo "	$f not found"
done
LINKS
in_root sh /tmp/links.sh >"$out/ldd.txt" 2>&1
grep -B1 'not found' "$out/ldd.txt" && fault "libraries not found (see ldd.txt)"

step "kvarzon-cli answers a design script"
as_root cp "$here/tests/cli/scripts/$script.kvs" "$system/tmp/"
in_root install -d -o "$player" /tmp/cli
if ! as_player sh -c "cd /tmp/cli && kvarzon-cli /tmp/$script.kvs" >"$out/cli.txt"; then
    fault "kvarzon-cli failed"
fi
diff -u "$here/tests/cli/scripts/$script.expected" "$out/cli.txt" ||
    fault "kvarzon-cli's answers differ from the build's"

step "The window on a virtual screen"
apt_install xvfb xauth xdotool imagemagick
# Starts the command given, waits for its window, takes the screen's picture and exits the
# program with Ctrl+Q (its exit writes the library).
cat <<'WINDOW' | as_root tee "$system/tmp/window.sh" >/dev/null
set -u
shot=$1
shift
"$@" &
pid=$!
window=""
for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; kill "$pid"; exit 1; }
sleep 2
import -window root "$shot"
echo "window class: $(xdotool search --classname '^kvarzon$' | grep -c "^$window$")"
xdotool windowfocus --sync "$window" key ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "Ctrl+Q did not end the program"
    kill "$pid"
    exit 1
fi
wait "$pid"
WINDOW

# run_window NAME FOLDER COMMAND...: from FOLDER, with a fresh home.
run_window() {
    local name=$1 folder=$2
    shift 2
    in_root install -d -o "$player" "/tmp/$name" "/tmp/$name/home" "$folder"
    as_player sh -c "cd '$folder' && HOME=/tmp/$name/home timeout 120 xvfb-run -a \
        -s '-screen 0 1280x1024x24' sh /tmp/window.sh /tmp/$name/screen.png $*" \
        >"$out/$name.log" 2>&1 || { fault "$name: the window failed (see $name.log)"; cat "$out/$name.log"; }
    as_root cat "$system/tmp/$name/screen.png" >"$out/$name.png" 2>/dev/null
    grep -q '^window class: 1$' "$out/$name.log" ||
        fault "$name: the window's class is not the menu entry's StartupWMClass"
}

# From a folder without pictures: they come from the data folder, the library stays there.
run_window folder /tmp/empty kvarzon
in_root test -f /tmp/empty/default.kvz || fault "folder: no default.kvz written in the working folder"

# As the menu starts it, from wherever the desktop runs it: the library is the user's.
exec_line=$(in_root sed -n 's/^Exec=//p' /usr/share/applications/ru.kvarzon.Kvarzon.desktop)
run_window menu / "$exec_line"
in_root test -f /tmp/menu/home/.local/share/kvarzon/default.kvz ||
    fault "menu: no default.kvz written in ~/.local/share/kvarzon"

# The same start without the installed pictures: the screens must differ where they show.
in_root mv /usr/share/kvarzon/pictures /usr/share/kvarzon/pictures.away
run_window bare /tmp/empty kvarzon
in_root mv /usr/share/kvarzon/pictures.away /usr/share/kvarzon/pictures
for name in folder menu; do
    differing=$(in_root compare -metric AE "/tmp/$name/screen.png" /tmp/bare/screen.png null: 2>&1 |
        cut -d' ' -f1)
    [[ ${differing%.*} =~ ^[0-9]+$ && ${differing%.*} -gt 2000 ]] ||
        fault "$name: the screen without pictures looks the same ($differing pixels differ)"
done

step "The recommended packages"
# They exist in Debian 12 and bring the Russian texts the standard dialogs load.
recommends=$(dpkg-deb -f "$deb" Recommends | sed 's/[,|]/\n/g' | awk '{ print $1 }')
# shellcheck disable=SC2086
apt_install $recommends
in_root test -f /usr/share/qt6/translations/qtbase_ru.qm || fault "no Russian texts for Qt's dialogs"

echo "Screenshots: $out/folder.png (from a folder without pictures), $out/menu.png (as the menu starts it)"
if [[ $faults -gt 0 ]]; then
    echo "$faults faults"
    exit 1
fi
echo "The package installs and starts on a fresh Debian 12"
