#!/bin/sh
# Start-up time to the first painted window and peak memory of the game against a bare Qt Widgets
# program, under xvfb-run: the two run in turn, A B A B …, and the medians of the pairwise ratios
# are printed. Usage: bench/startup.sh [BUILD_DIR] [PAIRS]   (PAIRS at least 30, 40 by default)
set -e
if [ -z "$QINGWU_UNDER_XVFB" ]; then
    QINGWU_UNDER_XVFB=1 exec xvfb-run -a "$0" "$@"
fi
build="${1:-build/default}"
pairs="${2:-40}"
[ "$pairs" -ge 30 ] || { echo "at least 30 pairs make a median worth trusting"; exit 2; }
game="$build/bin/qingwu"
bare="$build/bin/qingwu_bare_window"
pairer="$build/bin/qingwu_startup_pairs"
[ -x "$game" ] && [ -x "$bare" ] && [ -x "$pairer" ] || { echo "build $build first (with benchmarks)"; exit 2; }
# A scratch data folder: the benchmark never touches real saves.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data"
exec "$pairer" "$pairs" "$bare" "$game" --offline
