#!/usr/bin/env bash
# compare_native.sh CLI RUNNER FOLDER: runs every FOLDER/*.kvs through the native kvarzon-cli (CLI)
# and through the WebAssembly module's runner (RUNNER, web/kvarzon-cli.mjs), each in a fresh
# working folder, with the script's "# args" line as options. The answers must be the same bytes,
# the exit statuses the same, and every file one of them left in its folder (a saved library, an
# exported report) must be there, byte for byte, from the other. Reports every mismatch, then
# fails if there was any.
set -uo pipefail
cli=$(realpath "$1")
runner=$(realpath "$2")
folder=$(realpath "$3")
failed=0
count=0
for script in "$folder"/*.kvs; do
    name=$(basename "$script" .kvs)
    read -r -a args <<< "$(sed -n 's/^# args //p' "$script" | head -1)"
    native=$(mktemp -d)
    web=$(mktemp -d)
    (cd "$native" && "$cli" "${args[@]}" "$script" >"$native.out" 2>/dev/null)
    native_status=$?
    (cd "$web" && "$runner" "${args[@]}" "$script" >"$web.out" 2>/dev/null)
    web_status=$?
    if ! cmp -s "$native.out" "$web.out"; then
        echo "$name: the module's answers differ from kvarzon-cli's:"
        diff -u --label "$name (kvarzon-cli)" --label "$name (module)" "$native.out" "$web.out" | head -40
        failed=1
    fi
    if [[ $native_status -ne $web_status ]]; then
        echo "$name: the module exits with $web_status, kvarzon-cli with $native_status"
        failed=1
    fi
    if ! diff -r "$native" "$web" >/dev/null; then
        echo "$name: the files written differ:"
        diff -rq "$native" "$web" | sed "s#$native#kvarzon-cli#; s#$web#module#"
        failed=1
    fi
    rm -rf "$native" "$web" "$native.out" "$web.out"
    count=$((count + 1))
done
if [[ $count -eq 0 ]]; then
    echo "no scripts in $folder"
    exit 1
fi
exit $failed
