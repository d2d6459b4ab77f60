# NoChineseLiterals.sh SCREENS: fails, naming the lines, where a view writes a Chinese word (or a
# CJK or full-width mark) of its own instead of taking it from the content through the tables.
# Comments may quote the words they talk about.
screens=$1
found=$(find "$screens" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 perl -CSD -ne '
    # The code of the line: without its // comment (outside literals) and the /* */ comments.
    my ($code, $quote, $block) = ("", "", $in_block);
    for (my $i = 0; $i < length; ++$i) {
        my $c = substr($_, $i, 1);
        if ($in_block) { if (substr($_, $i, 2) eq "*/") { $in_block = 0; ++$i; } next; }
        if ($quote) {
            $code .= $c;
            if ($c eq "\\") { $code .= substr($_, ++$i, 1); next; }
            $quote = "" if $c eq $quote;
            next;
        }
        last if substr($_, $i, 2) eq "//";
        if (substr($_, $i, 2) eq "/*") { $in_block = 1; ++$i; next; }
        $quote = $c if $c eq "\"" || $c eq "\x27";
        $code .= $c;
    }
    print "$ARGV:$.: $_" if $code =~ /[\x{3000}-\x{303f}\x{3400}-\x{4dbf}\x{4e00}-\x{9fff}\x{f900}-\x{faff}\x{ff00}-\x{ffef}]/;
    if (eof) { close ARGV; $in_block = 0; }')
if [ -n "$found" ]; then
    echo "Chinese written in a view instead of taken from the content:"
    echo "$found"
    exit 1
fi
