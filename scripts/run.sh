#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in its working folder. The program
# reads its pictures and "default.kvz" from the folder it is started in; this one, under the
# user's data folder, gets fresh copies of the pictures on every run and keeps the library.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build"

work="${XDG_DATA_HOME:-$HOME/.local/share}/kvarzon"
mkdir -p "$work"
cp -f "$here"/build/pictures/*.bmp "$work"/

cd "$work"
exec "$here/build/app/kvarzon"
