#!/usr/bin/env bash
# Installs what is missing, builds the program, the WebAssembly module and the web page, and runs
# every test (among them the module's answers, files and exit statuses against kvarzon-cli's, and
# the page in a headless browser).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build-web.sh" "$here/build-web"
bash "$here/scripts/build.sh" "$here/build" -DKVARZON_WEB_BUILD="$here/build-web"
bash "$here/scripts/web.sh" --build-only
ctest --test-dir "$here/build" --output-on-failure --parallel "$(nproc)"
