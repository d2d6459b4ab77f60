#!/bin/bash
# Under a real window manager (openbox), every window that the game shows beside its main screen
# is transient for the main screen, is titled with its screen's caption alone, and stays above the
# main screen when the player clicks the main screen.
#
# Usage, inside an X display of its own (xvfb-run -a ...):
#   WindowManagerTest.sh QINGWU_SHOTS SCRIPT WORKDIR
# SCRIPT opens windows of the main screen (not of a venue or popup, whose windows belong to
# their opener) and ends with a pause of qingwu-shots.
# Synchronisation is by bounded polling only: qingwu-shots says "paused" once the window manager
# has mapped its windows, and the window manager is known to have handled the click once it has
# handled a later request.
set -u
shots=$1
script=$2
work=$3
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb

# fail REASON: the test cannot go on. problem REASON: a check failed; the others still run.
problems=0
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/output.txt" ]; then
        echo "--- qingwu-shots printed:" >&2
        cat "$work/output.txt" >&2
    fi
    exit 1
}
problem() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}

. "$(dirname "$0")/Poll.sh"

for tool in openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done
[ -n "${DISPLAY:-}" ] || fail "no X display: run under xvfb-run -a"

wm=""
game=""
cleanup() {
    exec 3>&- 2>/dev/null
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work"

# The window manager, with Debian's own configuration (not the user's).
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.txt" 2>&1 &
wm=$!
wmRunning() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 wmRunning || fail "openbox did not start: $(cat "$work/openbox.txt")"

# The game, its windows up until our end of its standard input closes.
mkfifo "$work/input"
"$shots" "$script" "$work/pictures" <"$work/input" >"$work/output.txt" 2>"$work/errors.txt" &
game=$!
exec 3>"$work/input"
pausedOrGone() { grep -qx paused "$work/output.txt" || ! kill -0 "$game" 2>/dev/null; }
poll 60 pausedOrGone || fail "qingwu-shots did not pause within a minute"
grep -qx paused "$work/output.txt" || fail "qingwu-shots ended before its pause: $(cat "$work/errors.txt")"

# The windows qingwu-shots showed ("window SCREEN ID CAPTION"): the main screen and the others.
main=""
others=()
declare -A screenOf captionOf
while read -r _ screen id caption; do
    id=$((id))
    screenOf[$id]=$screen
    captionOf[$id]=$caption
    if [ "$screen" = Form4 ] || [ "$screen" = Form15 ]; then main=$id; else others+=("$id"); fi
done < <(grep '^window ' "$work/output.txt")
[ -n "$main" ] || fail "no main screen is open"
[ "${#others[@]}" -gt 0 ] || fail "no window is open beside the main screen"

# Each is found by its title among the game's visible windows, and the title is its caption.
findByTitle() {  # findByTitle PATTERN: the visible windows of the game whose title matches
    xdotool search --all --onlyvisible --pid "$game" --name "$1"
}
for id in "$main" "${others[@]}"; do
    caption=${captionOf[$id]}
    findByTitle "^$caption" | grep -qx "$id" || problem "no visible window titled $caption… is ${screenOf[$id]}"
    title=$(xdotool getwindowname "$id")
    [ "$title" = "$caption" ] || problem "${screenOf[$id]} is titled '$title', not '$caption'"
done

# Each is transient for the main screen.
for id in "${others[@]}"; do
    transient=$(xprop -id "$id" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
    [ -n "$transient" ] && [ $((transient)) -eq "$main" ] ||
        problem "WM_TRANSIENT_FOR of ${screenOf[$id]} is '${transient:-none}', not the main screen $(printf 0x%x "$main")"
done

# above A B: window A is above window B in the window manager's stacking order.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed "s/^.*# //; s/,//g"; }
above() {
    local position=0 a=-1 b=-1 window
    for window in $(stacking); do
        [ $((window)) -eq "$1" ] && a=$position
        [ $((window)) -eq "$2" ] && b=$position
        position=$((position + 1))
    done
    [ "$a" -ge 0 ] && [ "$b" -ge 0 ] && [ "$a" -gt "$b" ]
}
for id in "${others[@]}"; do
    poll 10 above "$id" "$main" || problem "${screenOf[$id]} did not open above the main screen: $(stacking)"
done

# A point of the main screen that no other window of the game covers (with room for frames).
eval "$(xdotool getwindowgeometry --shell "$main")"
mainX=$X mainY=$Y mainWidth=$WIDTH mainHeight=$HEIGHT
covered() {
    local id
    for id in "${others[@]}"; do
        xwininfo -id "$id" | grep -q IsViewable || continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$1" -ge $((X - 40)) ] && [ "$1" -le $((X + WIDTH + 40)) ] &&
            [ "$2" -ge $((Y - 40)) ] && [ "$2" -le $((Y + HEIGHT + 40)) ]; then
            return 0
        fi
    done
    return 1
}
clickX="" clickY=""
for point in "12 $((mainHeight / 2))" "12 $((mainHeight - 12))" "$((mainWidth - 12)) $((mainHeight / 2))" \
    "$((mainWidth - 12)) $((mainHeight - 12))" "$((mainWidth / 2)) $((mainHeight - 12))"; do
    read -r x y <<<"$point"
    if ! covered $((mainX + x)) $((mainY + y)); then
        clickX=$((mainX + x)) clickY=$((mainY + y))
        break
    fi
done
[ -n "$clickX" ] || fail "every point tried on the main screen is covered by another window"

# The player clicks the main screen. Then a request to the window manager that it handles after
# the click (it reads its events in order): once that is done, so is the click.
desktops=$(xdotool get_num_desktops)
xdotool mousemove --sync "$clickX" "$clickY" click 1 || fail "xdotool could not click"
xdotool set_num_desktops $((desktops + 1))
desktopsAdded() { [ "$(xdotool get_num_desktops)" -eq $((desktops + 1)) ]; }
poll 10 desktopsAdded || fail "openbox did not answer after the click"
# The game may answer the click itself (raising the screens that block the main screen): give it
# the time to, bounded.
for id in "${others[@]}"; do
    xwininfo -id "$id" | grep -q IsViewable || problem "${screenOf[$id]} is no longer shown after the click"
    poll 10 above "$id" "$main" ||
        problem "after a click on the main screen ${screenOf[$id]} is behind it: $(stacking)"
done

# Closing its standard input ends the pause at once, and the game exits cleanly.
exec 3>&-
gone() { ! kill -0 "$game" 2>/dev/null; }
poll 20 gone || fail "qingwu-shots did not end when its standard input closed"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "qingwu-shots ended with status $status: $(cat "$work/errors.txt")"
[ "$problems" -eq 0 ] || fail "$problems of the checks failed"
echo "every window is transient for the main screen, titled with its caption, and stays above it"
