#!/bin/bash
# Runs a test program under openbox on the X display at hand (xvfb-run -a ...), so that focus and
# stacking are the window manager's, as on a player's desktop.
#   UnderOpenbox.sh PROGRAM [ARGUMENTS...]
set -u
command -v openbox >/dev/null || { echo "FAIL: openbox is missing (tools/setup.sh installs it)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display: run under xvfb-run -a" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wait 2>/dev/null' EXIT
# The window manager is up once it has announced itself on the root window (bounded polling).
for ((try = 0; try < 100; ++try)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
