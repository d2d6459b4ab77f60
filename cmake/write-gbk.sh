#!/bin/sh
# Writes a UTF-8 text file as GBK with CR LF line ends: write-gbk.sh INPUT OUTPUT
set -e
mkdir -p "$(dirname "$2")"
sed 's/$/\r/' "$1" | iconv -f UTF-8 -t GBK > "$2.tmp"
mv "$2.tmp" "$2"
