#!/usr/bin/env bash
# Configures and builds the WebAssembly module into the folder given as the first argument
# (build-web when none is given); further arguments go to CMake's configure step.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-web}
shift || true
emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVARZON_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel
