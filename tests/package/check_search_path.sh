#!/usr/bin/env bash
# Fails when a program would look for its libraries anywhere a user's folder could plant one: an
# empty or relative RPATH or RUNPATH entry is read as the current folder, or one relative to it.
#   check_search_path.sh READELF PROGRAM...
set -euo pipefail
readelf=$1
shift
failed=0
for program in "$@"; do
    paths=$("$readelf" -d "$program" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    IFS=: read -r -a entries <<<"$paths"
    # A trailing colon is an empty entry too, which read drops.
    [[ $paths == *: ]] && entries+=("")
    for entry in "${entries[@]}"; do
        if [[ $entry != /* && $entry != '$ORIGIN'* ]]; then
            printf '%s: library search path [%s] has the entry "%s"\n' "$program" "$paths" "$entry" >&2
            failed=1
            break
        fi
    done
done
[ "$failed" -eq 0 ] || exit 1
echo "$# passed, 0 failed"
