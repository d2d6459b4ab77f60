# NoColourLiterals.sh SCREENS: fails, naming the lines, where a view writes a colour of its own
# instead of asking the palette (content/profile.toml) for it. Only the palette turns the
# profile's colour texts into colours.
screens=$1
found=$(grep -rnE '#[0-9a-fA-F]{3}([0-9a-fA-F]{3}([0-9a-fA-F]{2})?)?\b|rgba?\( *[0-9]|QColor *\(|QColor [a-zA-Z_]+[({] *[0-9"]|Qt::(white|black|red|green|blue|yellow|gray|darkGray|lightGray)\b|[:,] *(white|black)\b' \
    "$screens" --include='*.cpp' --include='*.h' | grep -v "^$screens/Palette\.")
if [ -n "$found" ]; then
    echo "colours written in a view instead of taken from the palette:"
    echo "$found"
    exit 1
fi
# A style sheet names its colours ("@window") and lets style::withColours fill them in: one way
# to colour a sheet, so a palette colour is never pasted into one by hand.
pasted=$(grep -rn '\.css(' "$screens" --include='*.cpp' --include='*.h' | grep -v "^$screens/\(Palette\|Style\)\.")
if [ -n "$pasted" ]; then
    echo "a palette colour pasted into a style sheet instead of named in it:"
    echo "$pasted"
    exit 1
fi
