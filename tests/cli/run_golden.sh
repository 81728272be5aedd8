#!/usr/bin/env bash
# run_golden.sh CLI FOLDER: runs every FOLDER/*.kvs through CLI in a fresh working folder and
# compares its answers with FOLDER/*.expected. A script's line "# exit N" names the exit
# status it expects (0 otherwise), its line "# args ..." the options it runs with. Reports every mismatch, then fails if there was any.
# With --update, rewrites the expected files instead.
set -uo pipefail
update=0
if [[ ${1:-} == --update ]]; then update=1; shift; fi
cli=$(realpath "$1")
folder=$(realpath "$2")
failed=0
for script in "$folder"/*.kvs; do
    name=$(basename "$script" .kvs)
    expected="$folder/$name.expected"
    want_status=$(sed -n 's/^# exit \([0-9]*\)$/\1/p' "$script" | head -1)
    want_status=${want_status:-0}
    read -r -a args <<< "$(sed -n 's/^# args //p' "$script" | head -1)"
    work=$(mktemp -d)
    actual=$(cd "$work" && "$cli" "${args[@]}" "$script")
    status=$?
    rm -rf "$work"
    if [[ $update -eq 1 ]]; then
        printf '%s\n' "$actual" > "$expected"
        continue
    fi
    if ! diff -u --label "$name.expected" --label "$name (actual)" "$expected" <(printf '%s\n' "$actual"); then
        failed=1
    fi
    if [[ $status -ne $want_status ]]; then
        echo "$name: exit status $status, expected $want_status"
        failed=1
    fi
done
exit $failed
