#!/usr/bin/env bash
# deb_package_test.sh BUILD [FOLDER]: makes the Debian package of BUILD's install and checks it
# as apt and the desktop will see it: the dependencies a fresh system needs to start the window
# (the linked Qt libraries and the platform plugins Qt loads at run time), the control fields,
# the programs, every picture, the menu entry, the icon and the metainfo,
# and that every file belongs to root and only the programs are executable. Every fault is
# listed, not just the first. The package is left in FOLDER when given (else made in a scratch folder); exits 77
# when cpack or dpkg-dev's tools are missing.
set -uo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
if [[ -n ${2:-} ]]; then
    folder=$(realpath -m "$2")
    rm -rf "$folder"
    mkdir -p "$folder"
else
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
fi
faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$folder" >"$folder/cpack.log" 2>&1 ||
    { cat "$folder/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(find "$folder" -maxdepth 1 -name 'kvarzon_*.deb' | head -1)
[[ -n "$deb" ]] || { echo "cpack made no kvarzon_*.deb"; exit 1; }
dpkg-deb -I "$deb" >"$folder/fields.txt"
dpkg-deb -c "$deb" >"$folder/contents.txt"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
echo "Depends: $depends"

depended=$(dpkg-deb -f "$deb" Depends | sed 's/[,|]/\n/g' | awk '{ print $1 }')
for needed in libqt6widgets6 libqt6gui6 libqt6charts6 libqt6core6 libjpeg62-turbo libstdc++6 \
    qt6-qpa-plugins; do
    grep -Fxq "$needed" <<<"$depended" || fault "Depends lacks $needed"
done
for field in Maintainer Section Priority Description; do
    [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fault "no $field field"
done
# The long description is lines of its own, not one line with the list separators in it.
dpkg-deb -f "$deb" Description | grep -q ';[^ ]' && fault "a list separator in the description"

for file in usr/bin/kvarzon usr/bin/kvarzon-cli \
    usr/share/applications/ru.kvarzon.Kvarzon.desktop \
    usr/share/metainfo/ru.kvarzon.Kvarzon.metainfo.xml usr/share/icons/hicolor/48x48/apps/kvarzon.png; do
    grep -q " \./$file$" "$folder/contents.txt" || fault "/$file missing"
done
built=$(find "$build/pictures" -name '*.bmp' | wc -l)
packed=$(grep -c ' \./usr/share/kvarzon/pictures/[^/]*\.bmp$' "$folder/contents.txt")
[[ $built -gt 0 && $packed -eq $built ]] || fault "$packed of $built pictures in the package"
strays=$(awk '$2 != "root/root" || $1 ~ /^.......w/' "$folder/contents.txt")
[[ -z "$strays" ]] || fault "files not owned by root or writable by all:"$'\n'"$strays"
strays=$(awk '$1 ~ /^-..x/ && $NF !~ /^\.\/usr\/bin\//' "$folder/contents.txt")
[[ -z "$strays" ]] || fault "executable data files:"$'\n'"$strays"

[[ $faults -eq 0 ]] || exit 1
echo "package complete"
