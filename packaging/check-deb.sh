#!/bin/sh
# Makes the Debian packages twice and checks them: byte-identical, lintian clean of errors, of
# missing hardening and of ldconfig calls, the player's package small, stripped and complete, its
# dependencies named. Then unpacks them into a
# scratch root and plays from there, as root and as an ordinary user: --help and --version need
# no display, the game starts, saves land in the user's data folder and nothing is written below
# the prefix.
# Usage: check-deb.sh BUILD_DIR SOURCE_DIR
set -e
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "$*"; exit 1; }

# ---- two package runs give the same bytes
for run in 1 2; do
    (cd "$build" && cpack -G DEB -B "$work/pkg$run") > "$work/cpack$run.log" 2>&1 || { cat "$work/cpack$run.log"; exit 1; }
done
game=$(ls "$work"/pkg1/qingwu_*.deb)
tools=$(ls "$work"/pkg1/qingwu-tools_*.deb)
[ -f "$game" ] && [ -f "$tools" ] || fail "expected the packages qingwu and qingwu-tools: $(ls "$work/pkg1")"
for deb in "$game" "$tools"; do
    cmp "$deb" "$work/pkg2/$(basename "$deb")" || fail "two package runs differ: $(basename "$deb")"
done

# ---- what the packages say about themselves
size=$(stat -c %s "$game")
[ "$size" -lt 22000000 ] || fail "the player's package has $size bytes, not under 22 MB"
field() { dpkg-deb -f "$1" "$2"; }
depends=$(field "$game" Depends)
for needed in libfluidsynth3 timgm6mb-soundfont fonts-noto-cjk fonts-noto-color-emoji qt6-translations-l10n \
              libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6network6; do
    echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
field "$tools" Depends | grep -q "qingwu (= " || fail "qingwu-tools does not depend on its game"
[ "$(field "$game" Section)" = games ] || fail "qingwu is not in section games"
[ "$(field "$tools" Section)" = devel ] || fail "qingwu-tools is not in section devel"
field "$game" Maintainer | grep -Eq '<[^@ ]+@[^@ ]+\.[a-z]+>$' || fail "no e-mail in Maintainer: $(field "$game" Maintainer)"
field "$game" Description | grep -q "单人人生模拟游戏" || fail "the description has no Chinese part"
field "$game" Description | grep -q "life-simulation game in Simplified Chinese" || fail "the description has no English part"

# ---- lintian, down to its pedantic notes: no errors, every binary hardened as Debian's are
# (PIE, full RELRO with bind-now, fortified functions), and no ldconfig for the private module
for deb in "$game" "$tools"; do
    lintian --no-cfg -I --pedantic --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian: $(basename "$deb")"; }
    ! grep -q '^E:' "$work/lintian.log" || { cat "$work/lintian.log"; fail "lintian errors: $(basename "$deb")"; }
    ! grep -E '^[A-Z]: [^ ]+: [^ ]*(hardening-|ldconfig)' "$work/lintian.log" || fail "lintian: $(basename "$deb") is not hardened or calls ldconfig"
done

# ---- unpacked into a scratch root
root="$work/root"
dpkg -x "$game" "$root"
dpkg-deb -c "$game" | grep -q -e qingwu-sim -e qingwu_bench && fail "the player's package holds developer tools"
dpkg -x "$tools" "$root"
program="$root/usr/lib/games/qingwu"
[ -L "$root/usr/games/qingwu" ] || fail "no link /usr/games/qingwu"
[ "$(readlink -f "$root/usr/games/qingwu")" = "$program/qingwu" ] || fail "/usr/games/qingwu points elsewhere"
id=com.qingwuzhi.qingwu
for file in qingwu qingwu-sim qingwu-installed pict/gd01.p sound/next.wav "游戏帮助/TIPOFDAY.TXT"; do
    [ -e "$program/$file" ] || fail "the program folder lacks $file"
done
for file in usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/man/man6/qingwu.6.gz \
            usr/share/doc/qingwu/copyright usr/share/doc/qingwu/changelog.gz \
            usr/share/doc/qingwu-tools/copyright usr/bin/qingwu-sim; do
    [ -e "$root/$file" ] || fail "the packages lack /$file"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no icon of $size pixels"
done
for binary in "$program/qingwu" "$program/qingwu-sim"; do
    ! readelf -S "$binary" | grep -q '\.debug_' || fail "$binary is not stripped"
    ! grep -aqF -e "$build" -e "$source" "$binary" || fail "$binary holds the build path"
done

# ---- answers without a display
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
no_display "$root/usr/games/qingwu" --help | grep -q -- --offline || fail "--help did not answer"
no_display "$root/usr/games/qingwu" --version | grep -q "^青梧志 " || fail "--version did not answer"

# ---- played as root and as an ordinary user
find "$root" -printf '%p %s %m %T@\n' | sort > "$work/prefix.before"
printf 'new male\nclick Form4 存档\n' > "$work/save.txt"
chmod 644 "$work/save.txt"

# The sound and network module lies beside the game, and everything it needs is installed.
module="$program/libqingwu-services.so"
[ -f "$module" ] || fail "the services module is not installed beside the game"
ldd "$module" | grep -q "not found" && { ldd "$module"; fail "the services module lacks a library"; }

# play NAME PREFIX_COMMAND...: saves through qingwu-sim on the PATH link, starts the game, and
# checks where the save went.
play() {
    name="$1"
    shift
    home="$work/home-$name"
    data="$home/.local/share"
    "$@" env HOME="$home" "$root/usr/bin/qingwu-sim" "$work/save.txt" > "$work/save-$name.out" 2>&1 ||
        { cat "$work/save-$name.out"; fail "qingwu-sim failed for $name"; }
    [ -f "$data/qingwu/pict/sav.ini" ] && [ -f "$data/qingwu/pict/yz.ini" ] ||
        { cat "$work/save-$name.out"; fail "the save of $name did not reach ~/.local/share/qingwu/pict"; }
    # $XDG_DATA_HOME is followed.
    "$@" env HOME="$home" XDG_DATA_HOME="$home/data" "$root/usr/bin/qingwu-sim" "$work/save.txt" > /dev/null 2>&1
    [ -f "$home/data/qingwu/pict/sav.ini" ] || fail "the save of $name did not follow XDG_DATA_HOME"
    "$@" env HOME="$home" QT_QPA_PLATFORM=offscreen QINGWU_QUIT_WHEN_SHOWN=1 QINGWU_OFFLINE=1 \
        timeout 60 "$root/usr/games/qingwu" > "$work/start-$name.log" 2>&1 ||
        { cat "$work/start-$name.log"; fail "the installed game did not start for $name"; }
}
as_root() { "$@"; }
as_player() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$work/home-root" "$work/home-player"
    chown nobody "$work/home-player"
    play root as_root
    play player as_player
else
    mkdir -p "$work/home-player"
    play player as_root
fi
find "$root" -printf '%p %s %m %T@\n' | sort > "$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" || fail "something was written below the prefix"

# --home always wins: a portable folder named on the command line keeps its own saves.
mkdir -p "$work/portable"
"$root/usr/bin/qingwu-sim" --home "$work/portable" "$work/save.txt" > /dev/null
[ -f "$work/portable/pict/sav.ini" ] || fail "qingwu-sim --home did not save into that folder"
echo "the packages are reproducible, lintian-clean and complete; the game installs, starts and saves into the user's data folder"
