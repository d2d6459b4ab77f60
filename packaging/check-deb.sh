#!/bin/sh
# Makes the Debian package, unpacks it, and checks that the installed game starts and that a
# player who cannot write the program folder saves into the user's data folder.
# Usage: check-deb.sh BUILD_DIR
set -e
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
(cd "$build" && cpack -G DEB -B "$work/pkg") > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/*.deb | head -n 1)
dpkg-deb --info "$deb" > /dev/null
dpkg -x "$deb" "$work/root"
program=$(dirname "$(find "$work/root" -type f -name qingwu-sim | head -n 1)")
for file in qingwu qingwu-sim pict/gd01.p sound/next.wav "游戏帮助/TIPOFDAY.TXT"; do
    [ -e "$program/$file" ] || { echo "the package lacks $file"; exit 1; }
done
[ -f "$work/root/usr/share/applications/qingwu.desktop" ] || { echo "no desktop entry"; exit 1; }

home="$work/home"
mkdir -p "$home"
printf 'new male\nclick Form4 存档\n' > "$work/save.txt"
chmod 644 "$work/save.txt"
if [ "$(id -u)" -eq 0 ]; then
    # root may write anywhere: play as an ordinary user, for whom the program folder is read-only.
    chown nobody "$home"
    as_player() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    chmod -R a-w "$program"
    as_player() { "$@"; }
fi
as_player env HOME="$home" XDG_DATA_HOME="$home/.local/share" "$program/qingwu-sim" "$work/save.txt" > "$work/save.out"
[ -f "$home/.local/share/qingwu/pict/sav.ini" ] || { cat "$work/save.out"; echo "the save did not reach the user's data folder"; exit 1; }
[ ! -e "$program/pict/sav.ini" ] || { echo "the save went into the program folder"; exit 1; }
as_player env HOME="$home" QT_QPA_PLATFORM=offscreen QINGWU_QUIT_WHEN_SHOWN=1 timeout 60 "$program/qingwu" > "$work/start.log" 2>&1 \
    || { cat "$work/start.log"; echo "the installed game did not start"; exit 1; }
[ "$(id -u)" -eq 0 ] || chmod -R u+w "$program"
echo "the package installs, starts and saves into the user's data folder"
