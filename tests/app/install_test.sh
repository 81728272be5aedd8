#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the programs, every
# picture, the icon in every size, the menu entry and the metainfo are where the desktop and the
# program look for them, that the installed entries still pass the validators, and that the
# installed command-line program runs. Every fault is listed, not just the first.
set -uo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed"; exit 1; }

for program in kvarzon kvarzon-cli; do
    [[ -x "$prefix/bin/$program" ]] || fault "bin/$program missing"
done
built=$(find "$build/pictures" -name '*.bmp' | wc -l)
installed=$(find "$prefix/share/kvarzon/pictures" -name '*.bmp' 2>/dev/null | wc -l)
[[ $built -gt 0 && $built -eq $installed ]] ||
    fault "$installed of $built pictures in share/kvarzon/pictures"
for side in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${side}x${side}/apps/kvarzon.png"
    [[ -s "$icon" ]] || fault "icon ${side}x${side} missing"
done
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[[ -f "$desktop" ]] || fault "menu entry missing"
[[ -f "$metainfo" ]] || fault "metainfo missing"
if command -v desktop-file-validate >/dev/null && [[ -f "$desktop" ]]; then
    desktop-file-validate "$desktop" || fault "installed menu entry does not validate"
fi
if command -v appstreamcli >/dev/null && [[ -f "$metainfo" ]]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fault "installed metainfo does not validate"
fi
answer=$(echo state | "$prefix/bin/kvarzon-cli" 2>&1 | head -c 1)
[[ "$answer" == "{" ]] || fault "installed kvarzon-cli gave no answer"

[[ $faults -eq 0 ]] || exit 1
echo "install layout complete"
