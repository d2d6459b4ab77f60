#!/bin/sh
# The soak run of the monkey tests: for each variant, the engine's monkey and the views' monkey
# play side by side, seed after seed, for ten minutes (QINGWU_SOAK_SECONDS) from a fresh random
# first seed. A failure names its seed: QINGWU_MONKEY_SEED=N QINGWU_MONKEY_SEEDS=1
# QINGWU_MONKEY_VARIANT=V replays it in the test alone.
# Usage: soak.sh UNIT-TESTS [VIEW-TESTS]
set -u
unit=$1
view=${2:-}
seconds=${QINGWU_SOAK_SECONDS:-600}
logs=$(mktemp -d "${TMPDIR:-/tmp}/qingwu-soak-XXXXXX") || exit 2
status=0

run() {  # NAME VARIANT SEED PROGRAM FILTER
    QINGWU_MONKEY_VARIANT=$2 QINGWU_MONKEY_SECONDS=$seconds QINGWU_MONKEY_SEED=$3 \
        "$4" --gtest_filter="$5" > "$logs/$1-$2.log" 2>&1
}

for variant in male female; do
    seed=$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')
    echo "soak: $variant variant for $seconds s, first seed $seed"
    run engine "$variant" "$seed" "$unit" 'Monkey.*' &
    engine=$!
    if [ -n "$view" ]; then
        QT_QPA_PLATFORM=offscreen run views "$variant" "$seed" "$view" '*RandomClicks*' &
        views=$!
    fi
    for part in engine views; do
        [ "$part" = views ] && [ -z "$view" ] && continue
        if [ "$part" = engine ]; then wait "$engine"; else wait "$views"; fi
        result=$?
        if [ "$result" = 0 ]; then
            echo "soak: $variant $part monkey ran clean"
        else
            status=1
            echo "soak: $variant $part monkey FAILED (exit $result); the end of its log:"
            grep -v 'This plugin does not support' "$logs/$part-$variant.log" | tail -40
        fi
    done
done
rm -rf "$logs"
exit $status
