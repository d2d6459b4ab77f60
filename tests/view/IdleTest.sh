#!/bin/bash
# A window left alone leaves the processor alone: at every pause of the given scripts, from three
# seconds after its windows are on the screen, qingwu-shots uses at most 2 % of one core over ten
# seconds (its user and system time in /proc/PID/stat). Runs on an X server of its own (Xvfb on a
# free display, 1920×1080) under openbox, as on a player's desktop; the runs overlap.
#
#   IdleTest.sh QINGWU_SHOTS FIXTURE PICTURES WORKDIR SCALE:SCRIPT...
# PICTURES is the built program's picture folder, copied beside each run's saves so that every
# window draws its pictures as a player's does.
# SCALE is the QT_SCALE_FACTOR of that run. The script's pauses last a few seconds beyond the thirteen
# measured (18 s): a pause that ends before its measure is done fails the run.
set -u
shots=$1
fixture=$2
pictures=$3
work=$4
shift 4
export LC_ALL=C.UTF-8
# These runs measure the processor, not leaks: under the sanitizers the leak check's own thread
# sometimes dies stopping the program's many display threads at exit, failing a run that was idle.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. "$(dirname "$0")/Poll.sh"

for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done

server=""
wm=""
games=()
cleanup() {
    local pid
    for pid in "${games[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work"

# The server picks a display no other server uses and names it: tests run side by side.
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.txt" &
server=$!
named() { [ -s "$work/display" ] || ! kill -0 "$server" 2>/dev/null; }
poll 20 named && [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.txt")"
export DISPLAY=:$(tr -d '\n' <"$work/display")

openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.txt" 2>&1 &
wm=$!
wmRunning() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 wmRunning || fail "openbox did not start: $(cat "$work/openbox.txt")"

ticksPerSecond=$(getconf CLK_TCK)
# The processor time of a process so far, in clock ticks: user plus system time.
cpuTicks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # The fields after the program's name (which may hold blanks): utime and stime are 12th and 13th.
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}
# At most 2 % of one core over the ten seconds measured.
limit=$((ticksPerSecond * 10 * 2 / 100))

# The pauses a run has reached so far.
pausesSeen() {
    local count
    count=$(grep -cx paused "$1" 2>/dev/null)
    echo "${count:-0}"
}

# watch NAME PID OUTPUT PAUSES: measures the run at each of its pauses; prints one line a pause
# and "FAIL" lines for the pauses over the limit.
watch() {
    local name=$1 pid=$2 output=$3 pauses=$4 pause before after windows
    for ((pause = 1; pause <= pauses; ++pause)); do
        reached() { [ "$(pausesSeen "$output")" -ge "$pause" ] || ! kill -0 "$pid" 2>/dev/null; }
        if ! poll 120 reached || [ "$(pausesSeen "$output")" -lt "$pause" ]; then
            echo "FAIL: $name did not reach its pause $pause"
            return
        fi
        # The windows of this pause: the "window" lines after the previous "paused".
        windows=$(awk -v n="$pause" '$0 == "paused" { ++seen; next } seen == n - 1 && $1 == "window" { printf "%s ", $2 }' "$output")
        sleep 3
        before=$(cpuTicks "$pid") || { echo "FAIL: $name ended during its pause $pause"; return; }
        sleep 10
        after=$(cpuTicks "$pid") || { echo "FAIL: $name ended during its pause $pause"; return; }
        if [ "$(pausesSeen "$output")" -ne "$pause" ]; then
            echo "FAIL: $name left its pause $pause before the ten seconds were measured"
            return
        fi
        local used=$((after - before))
        local percent=$((used * 100 / (ticksPerSecond * 10)))
        if [ "$used" -gt "$limit" ]; then
            echo "FAIL: $name, pause $pause ($windows): $used ticks in 10 s, about $percent % of a core"
        else
            echo "ok: $name, pause $pause ($windows): $used ticks in 10 s"
        fi
    done
}

# The runs side by side, each in a program folder of its own, its standard input held open: closing
# it would end the pauses early.
watchers=()
names=()
for run in "$@"; do
    scale=${run%%:*}
    script=${run#*:}
    name="$(basename "$script" .txt)@$scale"
    folder="$work/$name"
    mkdir -p "$folder"
    cp -r "$fixture" "$folder/home"
    mkdir -p "$folder/home/pict"
    # Linked where the file system allows: the pictures are only read.
    cp -rl "$pictures/." "$folder/home/pict/" 2>/dev/null || cp -r "$pictures/." "$folder/home/pict/"
    pauses=$(grep -c '^pause ' "$script")
    [ "$pauses" -gt 0 ] || fail "$script has no pause"
    mkfifo "$folder/input"
    (cd "$folder" && QT_SCALE_FACTOR=$scale exec "$shots" --home home "$script" pictures <input >output.txt 2>errors.txt) &
    games+=($!)
    exec {holder}>"$folder/input"
    watch "$name" "${games[-1]}" "$folder/output.txt" "$pauses" >"$folder/measured.txt" &
    watchers+=($!)
    names+=("$name")
    # The next run starts once this one has shown its first windows: starting a dozen programs at
    # once would starve the other tests running beside this one.
    pid=${games[-1]}
    started() { [ "$(pausesSeen "$folder/output.txt")" -ge 1 ] || ! kill -0 "$pid" 2>/dev/null; }
    poll 120 started
done

for watcher in "${watchers[@]}"; do wait "$watcher"; done
problems=0
for i in "${!names[@]}"; do
    folder="$work/${names[$i]}"
    cat "$folder/measured.txt"
    if grep -q '^FAIL' "$folder/measured.txt"; then
        problems=$((problems + 1))
        echo "--- ${names[$i]}: qingwu-shots printed errors:" >&2
        grep '^error' "$folder/output.txt" >&2
        grep -v XDG_RUNTIME_DIR "$folder/errors.txt" >&2
    fi
done
# The scripts end after their last pause: every run has ended cleanly.
for i in "${!games[@]}"; do
    pid=${games[$i]}
    gone() { ! kill -0 "$pid" 2>/dev/null; }
    poll 30 gone || { echo "FAIL: ${names[$i]} did not end after its script" >&2; problems=$((problems + 1)); continue; }
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: ${names[$i]} ended with status $status: $(grep '^error' "$work/${names[$i]}/output.txt")" >&2
        problems=$((problems + 1))
    fi
done
games=()
[ "$problems" -eq 0 ] || fail "$problems of the runs used the processor while left alone, or did not run through"
echo "every window left alone stays idle"
