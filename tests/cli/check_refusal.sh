#!/bin/sh
# The program itself refuses bad input as a script sees it: status 2, one line on standard error,
# nothing on standard output. The arguments are the command that runs it (under Wine, for Windows).
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$@" astable --r1 1,5k --r2 1k --c 1n >"$out" 2>"$err"
status=$?
[ "$status" -eq 2 ] || { echo "status $status, not 2"; exit 1; }
[ ! -s "$out" ] || { echo "standard output not empty:"; cat "$out"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "standard error is not one line:"; cat "$err"; exit 1; }
# Windows ends the line with CR LF.
tr -d '\r' <"$err" | grep -qx 'timer555-cli: --r1 "1,5k": unexpected .,. at character 2: write 1.5k' ||
    { echo "unexpected message:"; cat "$err"; exit 1; }
