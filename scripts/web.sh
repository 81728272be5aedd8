#!/usr/bin/env bash
# Builds the WebAssembly core and the web page, then serves the page on this machine and prints
# its address (Ctrl+C stops the server):
#
#   bash scripts/web.sh [--build-only] [PORT]
#
# The page lands in build-web/page: a static folder that any static host can serve as it is.
# The pictures and the icons come from the native build's picture generator (build/png-pictures,
# build/icons).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

build_only=false
port=8080
for argument in "$@"; do
    case "$argument" in
    --build-only) build_only=true ;;
    *[!0-9]* | '') echo "usage: bash scripts/web.sh [--build-only] [PORT]" >&2; exit 2 ;;
    *) port=$argument ;;
    esac
done

bash scripts/setup.sh

# The pictures need only the generator, not the whole native build.
if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVARZON_WERROR=ON >/dev/null
fi
cmake --build build --target kvarzon_pictures >/dev/null

bash scripts/build-web.sh build-web

node web/tools/build.mjs --core build-web/web/core --pictures build/png-pictures --icons build/icons \
    --out build-web/page

if [[ "$build_only" == false ]]; then
    exec node web/tools/serve.mjs build-web/page "$port"
fi
