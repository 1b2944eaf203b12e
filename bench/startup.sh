#!/usr/bin/env bash
# Start-up of the program against the floor of a one-label Qt window, side by side on one virtual
# display with a session bus, as on a desktop: time from exec to the first mapped window and peak
# resident memory, over alternating runs. Prints both medians, the median of the pairwise time
# ratios and the memory difference. (Without a session bus every Qt program forks dbus-launch at
# start, which slows whatever the main thread does meanwhile and blurs the comparison.)
#   bench/startup.sh [RUNS]      (default 20; builds the bench preset first)
# STARTUP_PROGRAM=PATH measures another build of the program, say of an earlier commit, against
# the same floor.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
source scripts/packages.sh
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${startup_packages[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench --target timer555 timer555_one_label timer555_map_probe >/dev/null
bin=build/bench
program=${STARTUP_PROGRAM:-$bin/ui/timer555} floor=$bin/bench/startup/timer555_one_label probe=$bin/bench/startup/timer555_map_probe

display=:$((300 + RANDOM % 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
results=$(mktemp)
runtime=$(mktemp -d)
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
bus_address=$(sed -n 1p <<<"$bus") bus_pid=$(sed -n 2p <<<"$bus")
trap 'kill $xvfb $bus_pid 2>/dev/null; rm -rf "$results" "$runtime"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
export DBUS_SESSION_BUS_ADDRESS=$bus_address
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# One run of each first, so that both start from a warm file cache.
"$probe" "$floor" >/dev/null && "$probe" "$program" >/dev/null
for i in $(seq "$runs"); do
    # Alternate which goes first, so that neither always follows the other.
    if ((i % 2)); then
        read -r floor_ms floor_kib < <("$probe" "$floor")
        read -r program_ms program_kib < <("$probe" "$program")
    else
        read -r program_ms program_kib < <("$probe" "$program")
        read -r floor_ms floor_kib < <("$probe" "$floor")
    fi
    echo "$floor_ms $program_ms $floor_kib $program_kib" >>"$results"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
floor_ms=$(awk '{ print $1 }' "$results" | median)
program_ms=$(awk '{ print $2 }' "$results" | median)
ratio=$(awk '{ print $2 / $1 }' "$results" | median)
floor_kib=$(awk '{ print $3 }' "$results" | median)
program_kib=$(awk '{ print $4 }' "$results" | median)
awk -v runs="$runs" -v fm="$floor_ms" -v pm="$program_ms" -v r="$ratio" -v fk="$floor_kib" -v pk="$program_kib" 'BEGIN {
    printf "start-up to the first mapped window, median of %d alternating runs\n", runs
    printf "  one-label window  %7.1f ms   peak RSS %6.1f MiB\n", fm, fk / 1024
    printf "  timer555          %7.1f ms   peak RSS %6.1f MiB\n", pm, pk / 1024
    printf "  ratio (median of pairwise ratios) %.3f   RSS above the floor %+.1f MiB\n", r, (pk - fk) / 1024
}'
