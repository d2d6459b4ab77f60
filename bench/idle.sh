#!/bin/bash
# The processor time a window left alone costs: the main screen of a new game and an ending, each
# in qingwu-shots under xvfb-run, measured over SECONDS (60 by default) from five seconds after its
# windows are on the screen, by the user and system time in /proc/PID/stat. Prints the share of one
# core each used (goal: under 1 %). Pin it to one core for steadier figures:
#   taskset -c 0 bench/idle.sh [BUILD_DIR] [SECONDS]
set -u
if [ -z "${QINGWU_UNDER_XVFB:-}" ]; then
    QINGWU_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
build="${1:-build/default}"
seconds="${2:-60}"
shots="$build/bin/qingwu-shots"
[ -x "$shots" ] || { echo "build $build first (qingwu-shots comes with the tests)"; exit 2; }
shots=$(realpath "$shots")
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
# A scratch program folder and data folder: the benchmark never touches real saves.
scratch=$(mktemp -d)
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_DATA_HOME="$scratch/data"
ticksPerSecond=$(getconf CLK_TCK)
# The processor time of a process so far, in clock ticks: user plus system time.
cpuTicks() {
    local stat fields
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # The fields after the program's name (which may hold blanks): utime and stime are 12th and 13th.
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# measure NAME SCRIPT: plays SCRIPT up to its pause and prints the share of a core used meanwhile.
measure() {
    local name=$1 script=$2 folder="$scratch/$(basename "$2" .txt)" holder before after tries
    mkdir -p "$folder"
    cp -r "$here/../tests/golden/home" "$folder/home"
    mkfifo "$folder/input"
    # Its standard input held open: closing it ends the pause.
    (cd "$folder" && exec "$shots" --home home "$script" pictures <input >output.txt 2>errors.txt) &
    game=$!
    exec {holder}>"$folder/input"
    for ((tries = 0; tries < 1200; ++tries)); do
        grep -qx paused "$folder/output.txt" 2>/dev/null && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -qx paused "$folder/output.txt" 2>/dev/null; then
        echo "$name: the script never reached its pause"
        cat "$folder/output.txt" "$folder/errors.txt"
        exit 1
    fi
    sleep 5
    before=$(cpuTicks "$game")
    sleep "$seconds"
    after=$(cpuTicks "$game")
    exec {holder}>&-
    wait "$game"
    game=""
    awk -v name="$name" -v used=$((after - before)) -v total="$after" -v hz="$ticksPerSecond" -v s="$seconds" \
        'BEGIN { printf "%-18s %.2f %% of a core (%d ticks in %d s, %d since its start; goal under 1 %%)\n",
                        name, 100 * used / (hz * s), used, s, total }'
}

measure "idle main screen" "$here/idle-main.txt"
measure "idle ending" "$here/idle-ending.txt"
