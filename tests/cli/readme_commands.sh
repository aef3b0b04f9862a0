#!/bin/sh
# The README's four commands from an FB2 book to part files, run as they stand, with no display.
# Arguments: the folder of verbonik-cli, the README, the folder of the test fixtures.
set -eu
bin=$(realpath "$1")
readme=$(realpath "$2")
fixtures=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/Словари" "$work/books"
cp "$fixtures/dictionary.pls" "$work/home/Словари/словарь.pls"
cp "$fixtures/book.fb2" "$work/books/Книга.fb2"

# The block after the marker, up to its closing fence.
awk '/<!-- four commands/ { marked = 1; next }
     marked && /^```sh/ { inside = 1; next }
     inside && /^```/ { exit }
     inside { print }' "$readme" >"$work/commands.sh"
if [ "$(grep -c '^verbonik-cli ' "$work/commands.sh")" -ne 4 ]; then
    echo "the README's block does not hold four commands:"
    cat "$work/commands.sh"
    exit 1
fi
cd "$work/books"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" PATH="$bin:$PATH" sh -e "$work/commands.sh"
ls Части/Книга_001.txt >/dev/null
grep -q '<phoneme ph="' Части/Книга_001.txt
echo "the README's commands wrote $(ls Части | wc -l) parts"
