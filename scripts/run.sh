#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build"
if [[ -x "$here/build/app/kvarzon" ]]; then
    exec "$here/build/app/kvarzon"
fi
echo "Built the model library; the window is not part of this build yet."
