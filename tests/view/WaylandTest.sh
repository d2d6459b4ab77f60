#!/bin/bash
# Under Wayland (Weston's headless compositor, Qt's wayland platform): the game starts and paints
# its first window, and qingwu-shots plays the new game's chain and a first month through the
# real windows, printing what the driver prints, with every window on the screen at its pause.
# Qt warns about nothing on the way. Exits 77 (skipped) when Weston is not installed.
#
# Usage: WaylandTest.sh QINGWU QINGWU_SHOTS QINGWU_SIM SCRIPT FIXTURE WORKDIR
# SCRIPT is a qingwu-shots script; its pause lines are left out for the driver.
set -u
game=$1
shots=$2
sim=$3
script=$4
fixture=$5
work=$6
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. "$(dirname "$0")/Poll.sh"

if ! command -v weston >/dev/null; then
    echo "weston is not installed (tools/setup.sh installs it): skipped"
    exit 77
fi

compositor=""
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work"
# A runtime folder of our own, private as Wayland wants it: nothing of the desktop the tests run
# on (its compositor, its X server) is reached.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_SOCKET
export WAYLAND_DISPLAY=qingwu-test
weston --backend=headless-backend.so --no-config --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    --width=1920 --height=1080 >"$work/weston.txt" 2>&1 &
compositor=$!
listening() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "$compositor" 2>/dev/null; }
poll 30 listening && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(cat "$work/weston.txt")"

export QT_QPA_PLATFORM=wayland QINGWU_OFFLINE=1
# Qt's own words about the window system: the platform plugin, the Wayland connection, windows.
platformWarnings() { grep -Ei 'qt\.qpa|wayland|platform|plugin|xdg|QWindow|QWidget' "$1"; }

# The game itself, in a copy of the fixture: it paints its first window and quits.
cp -r "$fixture" "$work/home-game"
QINGWU_QUIT_WHEN_SHOWN=1 timeout 60 "$game" --home "$work/home-game" >"$work/game.txt" 2>&1 ||
    fail "the game did not show its first window under Wayland: $(cat "$work/game.txt")"
! platformWarnings "$work/game.txt" || fail "the game warned under Wayland: $(cat "$work/game.txt")"

# The new game's chain and a month, through the real windows and through the driver.
cp -r "$fixture" "$work/home-shots"
cp -r "$fixture" "$work/home-sim"
grep -v '^pause ' "$script" >"$work/driver-script.txt"
"$sim" --home "$work/home-sim" "$work/driver-script.txt" >"$work/expected.txt" || fail "the driver failed on $script"
timeout 120 "$shots" --home "$work/home-shots" "$script" "$work/pictures" </dev/null >"$work/shots.txt" 2>"$work/errors.txt"
status=$?
[ "$status" -eq 0 ] || fail "qingwu-shots ended with status $status: $(cat "$work/errors.txt")"
! platformWarnings "$work/errors.txt" || fail "Qt warned under Wayland: $(cat "$work/errors.txt")"
grep -qx paused "$work/shots.txt" || fail "qingwu-shots did not pause with its windows on the screen"
grep -q '^window Form4 ' "$work/shots.txt" || fail "the main screen was not open at the pause"
grep -Ev '^(saved |window |paused$)' "$work/shots.txt" >"$work/actual.txt"
diff -u "$work/expected.txt" "$work/actual.txt" || fail "qingwu-shots under Wayland printed other than the driver"
echo "under Wayland the game starts, and the new game's chain and a month play as in the driver"
