#!/bin/sh
# Start-up time to the first shown window and peak memory of the game against a bare Qt Widgets
# program, both under xvfb-run, as ratios. Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -e
if [ -z "$QINGWU_UNDER_XVFB" ]; then
    QINGWU_UNDER_XVFB=1 exec xvfb-run -a "$0" "$@"
fi
build="${1:-build/default}"
runs="${2:-10}"
game="$build/bin/qingwu"
bare="$build/bin/qingwu_bare_window"
[ -x "$game" ] && [ -x "$bare" ] || { echo "build $build first (with benchmarks)"; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (apt-get install time)"; exit 2; }

# Prints the mean wall time in milliseconds and the largest peak resident set in KiB.
measure() {
    total=0; peak=0; i=0
    while [ "$i" -lt "$runs" ]; do
        out=$(QINGWU_QUIT_WHEN_SHOWN=1 /usr/bin/time -f "%e %M" "$1" 2>&1 >/dev/null | tail -n 1)
        ms=$(echo "$out" | awk '{printf "%d", $1 * 1000}')
        kb=$(echo "$out" | awk '{print $2}')
        total=$((total + ms))
        [ "$kb" -gt "$peak" ] && peak=$kb
        i=$((i + 1))
    done
    echo "$((total / runs)) $peak"
}

set -- $(measure "$bare") $(measure "$game")
echo "bare window: $1 ms, $2 KiB peak"
echo "青梧志:      $3 ms, $4 KiB peak"
awk -v b="$1" -v g="$3" -v bm="$2" -v gm="$4" 'BEGIN {
    printf "start-up ratio %.2f (goal 1.30)\n", (b > 0 ? g / b : 0);
    printf "memory ratio   %.2f (goal 1.50 plus the pictures on screen)\n", (bm > 0 ? gm / bm : 0) }'
