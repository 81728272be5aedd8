#!/usr/bin/env bash
# Runs a validator with its arguments; exit status 77 (skipped) when it is not installed.
if ! command -v "$1" >/dev/null; then
    echo "$1 is not installed (scripts/setup.sh installs it); skipped"
    exit 77
fi
exec "$@"
