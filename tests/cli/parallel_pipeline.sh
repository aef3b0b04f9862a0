#!/bin/sh
# Four books through convert | phonemes | split under GNU parallel with two jobs: the part files
# are those the same pipeline writes one book after another.
# Arguments: the verbonik-cli program, the folder of the test fixtures.
set -eu
cli=$(realpath "$1")
dictionary=$(realpath "$2/dictionary.pls")
book=$(realpath "$2/book.fb2")
if ! command -v parallel >/dev/null 2>&1; then
    echo "GNU parallel is missing (Debian package parallel, installed by scripts/setup): skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir books
for n in 1 2 3 4; do
    sed "s/Глава первая/Глава первая книги $n/; s/Варя/Варя$n/g" "$book" >"books/книга $n.fb2"
done

prepare() {  # a book, the folder for its parts
    name=$(basename "$1" .fb2)
    "$cli" convert "$1" -o - | "$cli" phonemes - -d "$dictionary" -o - |
        "$cli" split - --name "$name.txt" --size 5 -o "$2/$name"
}
for one in books/*.fb2; do
    prepare "$one" sequential
done
export cli dictionary
parallel --will-cite -j2 --halt now,fail=1 \
    '"$cli" convert {} -o - | "$cli" phonemes - -d "$dictionary" -o - | "$cli" split - --name {/.}.txt --size 5 -o parallel/{/.}' \
    ::: books/*.fb2

for n in 1 2 3 4; do
    parts=$(ls "sequential/книга $n" | wc -l)
    if [ "$parts" -lt 2 ]; then
        echo "книга $n: $parts part files one after another"
        exit 1
    fi
    if ! diff -r "sequential/книга $n" "parallel/книга $n"; then
        echo "книга $n: the parts written under parallel differ"
        exit 1
    fi
done

# The same shelf with a book cut short and a text whose UTF-8 is damaged, every book converted
# whatever the others do: the journal shows exactly those two failing, and standard error
# names them.
mkdir shelf
cp books/*.fb2 shelf/
head -c 3000 "$book" >"shelf/обрезанная.fb2"
printf 'Текст в UTF-8 \377 с повреждённым байтом.\n' >"shelf/испорченная.txt"
parallel --will-cite -j2 --joblog journal.txt '"$cli" convert {} -o {.}.out' ::: shelf/* 2>errors.txt || true
failed=$(awk -F'\t' 'NR > 1 && $7 != 0' journal.txt)
if [ "$(printf '%s\n' "$failed" | grep -c .)" -ne 2 ] ||
    ! printf '%s\n' "$failed" | grep -q 'обрезанная\.fb2' || ! printf '%s\n' "$failed" | grep -q 'испорченная\.txt'; then
    echo "the journal does not show exactly the two bad books failing:"
    cat journal.txt
    exit 1
fi
for name in обрезанная.fb2 испорченная.txt; do
    if ! grep -q "^verbonik-cli convert: shelf/$name: " errors.txt; then
        echo "standard error does not name $name:"
        cat errors.txt
        exit 1
    fi
done
if [ "$(wc -l <errors.txt)" -ne 2 ] || [ -e "shelf/обрезанная.out" ] || [ -e "shelf/испорченная.out" ]; then
    echo "more than the two failures told, or a failed book written:"
    cat errors.txt
    exit 1
fi
echo "four books, their parts equal; a shelf with two bad books reports exactly those two"
