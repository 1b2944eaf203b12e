#!/bin/sh
# The program itself says so when its output cannot be written: to a full disk, or with standard
# output closed, it ends with status 1 and one line on standard error that gives the reason; the
# help text too. The argument is the program.
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
check() {
    expected=$1
    shift
    status=0
    "$@" 2>"$err" || status=$?
    [ "$status" -eq 1 ] || { echo "$*: status $status, not 1"; exit 1; }
    grep -qx "timer555-cli: cannot write the output: $expected" "$err" ||
        { echo "$*: unexpected message:"; cat "$err"; exit 1; }
}
full() { "$program" "$@" >/dev/full; }
closed() { "$program" "$@" >&-; }
check "No space left on device" full astable --frequency 1k
check "No space left on device" full --help
check "No space left on device" full monostable --r1 91k --c 100n --json
check "Bad file descriptor" closed astable --frequency 1k --csv

# A netlist that cannot be written is a failure too, and a device named for it stays a device:
# the netlist is written to it, never renamed over it.
status=0
"$program" astable --frequency 1k --spice /dev/full >/dev/null 2>"$err" || status=$?
[ "$status" -eq 1 ] || { echo "--spice /dev/full: status $status, not 1"; exit 1; }
grep -qx 'timer555-cli: cannot write the SPICE netlist "/dev/full": No space left on device' "$err" ||
    { echo "--spice /dev/full: unexpected message:"; cat "$err"; exit 1; }
[ -c /dev/full ] || { echo "--spice /dev/full: /dev/full is no longer a device"; exit 1; }

# A reader that stops early ends the program by SIGPIPE, as most programs end, silently; where
# SIGPIPE is ignored, with status 1 and the reason. Either way the netlist was written first.
folder=$(mktemp -d)
trap 'rm -f "$err"; rm -rf "$folder"' EXIT
{
    "$program" astable --frequency 1k --top 1000 --spice "$folder/x.cir" 2>"$err"
    echo $? >"$folder/status"
} | head -n 1 >/dev/null
status=$(cat "$folder/status")
if [ "$status" -eq 141 ]; then
    [ ! -s "$err" ] || { echo "closed pipe: unexpected message:"; cat "$err"; exit 1; }
else
    [ "$status" -eq 1 ] || { echo "closed pipe: status $status, not 141 or 1"; exit 1; }
    grep -qx "timer555-cli: cannot write the output: Broken pipe" "$err" ||
        { echo "closed pipe: unexpected message:"; cat "$err"; exit 1; }
fi
tail -n 1 "$folder/x.cir" | grep -qx '.end' || { echo "closed pipe: no netlist"; exit 1; }

# The system's name for standard output is written as it is: the netlist arrives through the
# pipe, before the table, and /dev/stdout stays what it was.
"$program" astable --r1 1k --r2 1k --c 1n --spice /dev/stdout 2>"$err" | cat >"$folder/piped" ||
    { echo "--spice /dev/stdout failed:"; cat "$err"; exit 1; }
head -n 1 "$folder/piped" | grep -q '^\*' || { echo "--spice /dev/stdout: no netlist first"; exit 1; }
grep -q '^frequency ' "$folder/piped" || { echo "--spice /dev/stdout: no table after it"; exit 1; }
[ -L /dev/stdout ] || [ -c /dev/stdout ] || { echo "/dev/stdout was replaced"; exit 1; }
