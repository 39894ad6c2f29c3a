#!/bin/sh
# Stand-in for the outside form filler: prints the form it would fill and the document it would fill it from.
for argument in "$@"; do
    printf '%s\n' "$argument"
done
