#!/bin/sh
# The manual page renders, and man finds nothing to warn about in it.
man=$1 page=$2
warnings=$(MANWIDTH=80 "$man" --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
MANWIDTH=80 "$man" -l "$page" 2>/dev/null | grep -q 'timer555-cli astable --frequency F' ||
    { echo "the synopsis did not render"; exit 1; }
