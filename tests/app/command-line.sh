#!/bin/sh
# The game answers --help and --version with no display, and refuses what it does not know.
# Usage: command-line.sh GAME
game="$1"
fail() { echo "$*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$game" "$@"; }

out=$(run --help) || fail "--help failed: $out"
for option in --help --version --offline --home QINGWU_OFFLINE; do
    echo "$out" | grep -q -- "$option" || fail "--help does not mention $option: $out"
done
[ "$(run -h)" = "$out" ] || fail "-h differs from --help"

out=$(run --version) || fail "--version failed: $out"
echo "$out" | grep -Eqx '青梧志 [0-9]+\.[0-9]+\.[0-9]+' || fail "--version printed: $out"

for wrong in --no-such-option extra "--home /no/such/folder" --home; do
    # shellcheck disable=SC2086
    out=$(run $wrong 2>&1) && fail "$wrong was accepted"
    status=$?
    [ "$status" -eq 2 ] || fail "$wrong ended with $status, not 2: $out"
    echo "$out" | grep -q -- "--help" || fail "$wrong: no hint at --help: $out"
done
echo "--help, --version and wrong options answer without a display"
