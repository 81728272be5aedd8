#!/usr/bin/env bash
# Installs what is missing, builds the program and the web page, and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build"
bash "$here/scripts/web.sh" --build-only
ctest --test-dir "$here/build" --output-on-failure --parallel "$(nproc)"
