#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing: Qt's own
# Russian texts for the standard dialogs, the freedesktop validators the install's tests run,
# dpkg-dev, whose dpkg-shlibdeps finds the Debian package's dependencies, and emscripten with
# Node.js for the WebAssembly module and its tests.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libgtest-dev libbenchmark-dev
    libjpeg62-turbo-dev
    fonts-dejavu-core
    qt6-translations-l10n
    appstream desktop-file-utils dpkg-dev
    emscripten nodejs
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
