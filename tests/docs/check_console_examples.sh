#!/bin/sh
# The documents show what the program prints: every `console` example in the given Markdown files
# is run with the program built here and must print exactly what the file shows (standard output
# and error together, line ends aside); a `$ cat FILE` example lays out the file the examples
# after it read. Then every example of the manual page must run and succeed.
#   check_console_examples.sh PROGRAM MAN MANUAL_PAGE FILE.md...
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") man=$2 page=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
run() {
    (cd "$work/files" && "$program" "$@") 2>&1 | tr -d '\r'
}
mkdir "$work/files"
for document in "$@"; do
    rm -rf "$work/split"
    mkdir "$work/split"
    awk -v dir="$work/split" '
        /^```console$/ { inside = 1; next }
        inside && /^```$/ { inside = 0; next }
        inside && /^\$ / { n++; print substr($0, 3) > (dir "/" n ".command"); printf "" > (dir "/" n ".shown"); next }
        inside { print > (dir "/" n ".shown") }
    ' "$document"
    n=1
    examples=0
    while [ -f "$work/split/$n.command" ]; do
        command=$(cat "$work/split/$n.command")
        case $command in
        "cat "*)
            cp "$work/split/$n.shown" "$work/files/${command#cat }"
            ;;
        "timer555-cli "*)
            examples=$((examples + 1))
            # The example's words, split as the shell splits them: none of them is quoted.
            # shellcheck disable=SC2086
            run ${command#timer555-cli } >"$work/printed"
            if ! diff -u "$work/split/$n.shown" "$work/printed" >"$work/difference"; then
                echo "$document: \$ $command prints otherwise:"
                cat "$work/difference"
                failed=1
            fi
            ;;
        *)
            echo "$document: \$ $command: not an example this check knows how to run"
            failed=1
            ;;
        esac
        n=$((n + 1))
    done
    [ "$examples" -gt 0 ] || { echo "$document: no console example found"; failed=1; }
done

[ -f "$work/files/drawer.txt" ] || printf '1k\n4k7\n10k\n22k\n47k\n' >"$work/files/drawer.txt"
MANWIDTH=200 "$man" -l "$page" 2>/dev/null | sed -n '/^EXAMPLES/,/^[A-Z]/p' | grep 'timer555-cli ' |
    sed 's/^ *timer555-cli //' >"$work/manual"
[ -s "$work/manual" ] || { echo "$page: no example found"; failed=1; }
while read -r arguments; do
    # shellcheck disable=SC2086
    if ! run $arguments >"$work/printed"; then
        echo "$page: timer555-cli $arguments failed:"
        cat "$work/printed"
        failed=1
    fi
done <"$work/manual"
exit "$failed"
