#!/bin/sh
# Stand-in for the outside form filler: prints the form it would fill and the document it would fill it from,
# and writes them, one a line, to "formfiller.txt" beside itself.
for argument in "$@"; do
    printf '%s\n' "$argument"
done | tee "$(dirname "$0")/formfiller.txt"
