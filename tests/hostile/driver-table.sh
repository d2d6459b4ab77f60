#!/bin/sh
# The hostile-folder table for the driver: the state, check and tip file each replaced by a
# folder, a pipe, a link to /dev/zero, a link outside the program folder, a file nobody may read
# and a file far too large. The driver runs as an ordinary user (through setpriv when the tests
# run as root) and must print the message or the fallback of each at once, never block, and
# write nothing outside the folder.
# Usage: driver-table.sh QINGWU-SIM
set -u
sim=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qingwu-hostile-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

as_player() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

fallback='text Tip 文件 游戏帮助/TIPOFDAY.TXT 没有被找到吗? \r\n\r\n创建文本文件名为 游戏帮助/TIPOFDAY.TXT 使用记事本每行写一条提示。 然后将它存放在应用程序所在的目录 '
state_unreadable='message 存档文件无法打开，无法读档。当前游戏的各项数值保持不变。'
state_damaged='message 存档文件已损坏，里面不是本游戏能识别的文字，无法读档。当前游戏的各项数值保持不变。'
check_unreadable='message 存档的校验文件无法打开，无法读档。当前游戏的各项数值保持不变。'
check_damaged='message 存档的校验文件已损坏，无法读档。当前游戏的各项数值保持不变。'
save_failed='message 存档失败：存档文件无法写入，之前的存档保持不变。'

passed=0
failed=0
for target in state check tip; do
    for kind in folder pipe device-link outside-link mode-000 oversize; do
        row="$work/$target-$kind"
        home="$row/home"
        mkdir -p "$home/游戏帮助" "$row/outside"
        printf 'tip one\r\ntip two\r\n' > "$home/游戏帮助/TIPOFDAY.TXT"
        printf 'new male\nset money  4242\nclick Form4 存档\n' | "$sim" --home "$home" > /dev/null
        case $target in
            state) file="$home/pict/sav.ini" ;;
            check) file="$home/pict/yz.ini" ;;
            tip) file="$home/游戏帮助/TIPOFDAY.TXT" ;;
        esac
        # What lies outside is what the game would take for its own if it followed a link.
        cp "$file" "$row/outside/file"
        rm -f "$file"
        case $kind in
            folder) mkdir -p "$file/inside" ;;
            pipe) mkfifo "$file" ;;
            device-link) ln -s /dev/zero "$file" ;;
            outside-link) ln -s "$row/outside/file" "$file" ;;
            mode-000) cp "$row/outside/file" "$file" && chmod 000 "$file" ;;
            oversize)
                cp "$row/outside/file" "$file"
                head -c 1100000 /dev/zero | tr '\0' '1' >> "$file" ;;
        esac
        if [ "$(id -u)" = 0 ]; then chown -R -h 65534:65534 "$row"; fi
        chmod 755 "$row"
        outside_before=$(ls -l --time-style=full-iso "$row/outside"; cksum < "$row/outside/file")

        printf 'new male\nclick Tip 关闭\nclick Form4 读档\nclick Form4 存档\nclick Form4 读档\n' > "$row/script"
        XDG_DATA_HOME="$row/data" as_player timeout 20 "$sim" --home "$home" "$row/script" > "$row/out" 2>&1
        status=$?

        # The lines a player reads: the tip, then the messages of the load, the save and the load.
        load='' save='' reload=''
        case $target-$kind in
            state-oversize) load=$state_damaged ;;
            state-*) load=$state_unreadable ;;
            check-oversize) load=$check_damaged ;;
            check-*) load=$check_unreadable ;;
        esac
        case $target-$kind in
            state-folder | check-folder) save=$save_failed reload=$load ;;
        esac
        tip='text Tip tip one'
        [ "$target" = tip ] && tip=$fallback
        printf '%s\n' "$tip" "$load" "$save" "$reload" | grep -v '^$' > "$row/expected"
        grep -E '^(text Tip|message|error) ' "$row/out" > "$row/seen"

        outside_after=$(ls -l --time-style=full-iso "$row/outside"; cksum < "$row/outside/file")
        problem=''
        [ "$status" = 0 ] || problem="exit status $status (124: it blocked)"
        cmp -s "$row/expected" "$row/seen" || problem="$problem; printed $(cat "$row/seen")"
        [ "$outside_before" = "$outside_after" ] || problem="$problem; the file outside changed"
        [ -e "$row/data" ] && problem="$problem; wrote into the user's data folder"
        if [ -z "$problem" ]; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            echo "FAILED $target file as $kind: $problem"
        fi
    done
done
echo "hostile folder: $passed passed, $failed failed"
[ "$failed" = 0 ]
