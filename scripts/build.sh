#!/usr/bin/env bash
# Configures and builds into the folder given as the first argument; further arguments go to
# CMake's configure step.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVARZON_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel
