#!/bin/sh
# The manual page renders, man finds nothing to warn about in it, and its examples are --help's.
man=$1 page=$2
warnings=$(MANWIDTH=80 "$man" --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
MANWIDTH=80 "$man" -l "$page" 2>/dev/null | grep -q 'timer555-cli astable --frequency F' ||
    { echo "the synopsis did not render"; exit 1; }

# The manual and --help give the same examples.
[ -n "$3" ] || exit 0
program=$3
manual=$(MANWIDTH=200 "$man" -l "$page" 2>/dev/null | sed -n '/^EXAMPLES/,/^[A-Z]/p' |
    grep 'timer555-cli ' | sed 's/^ *//')
help=$("$program" --help | sed -n '/^Examples:/,$p' | grep 'timer555-cli ' | sed 's/^ *//')
[ -n "$manual" ] && [ "$manual" = "$help" ] || {
    echo "the manual's examples:"
    echo "$manual"
    echo "--help's examples:"
    echo "$help"
    exit 1
}
