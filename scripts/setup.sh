#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing: Qt's own
# Russian texts for the standard dialogs, the freedesktop validators the install's tests run,
# dpkg-dev, whose dpkg-shlibdeps finds the Debian package's dependencies, and emscripten with
# Node.js for the WebAssembly module and its tests. The web page needs Node.js too (its build and
# its browser tests), Chromium (the browser the tests drive, headless) and the page's npm
# packages, installed from its committed lock file.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libgtest-dev libbenchmark-dev
    libjpeg62-turbo-dev
    fonts-dejavu-core
    qt6-translations-l10n
    appstream desktop-file-utils dpkg-dev
    nodejs chromium emscripten
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
# Debian's nodejs leaves npm to a package of its own; another build of nodejs brings its own npm.
if ! command -v npm >/dev/null; then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
fi

# The page's packages, exactly as the lock file has them, whenever the lock file is newer than
# the installed set. Playwright drives the system's Chromium and never downloads a browser.
web="$here/web"
if [[ ! -f "$web/node_modules/.package-lock.json" ||
      "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]]; then
    (cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
