#!/bin/sh
# The executable needs no sound or network library; the services module needs them and exports
# nothing but its entry.
game="$1"
module="$2"
fail() { echo "FAIL: $*"; exit 1; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
for lib in libQt6Multimedia libQt6Network libpulse libsndfile; do
    needed "$game" | grep -q "^$lib" && fail "$game needs $lib"
done
needed "$module" | grep -q '^libQt6Multimedia' || fail "the module does not bring Qt Multimedia"
needed "$module" | grep -q '^libQt6Network' || fail "the module does not bring Qt Network"
exports=$(nm -D --defined-only "$module" | awk '$2 == "T" { print $3 }')
[ "$exports" = "qingwu_services" ] || fail "the module exports: $exports"
echo "lean start: ok"
