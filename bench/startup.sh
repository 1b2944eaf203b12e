#!/usr/bin/env bash
# Start-up of the programs against the floor of a one-label Qt window, side by side on one virtual
# display with a session bus, as on a desktop: time from exec to the first mapped window and peak
# resident memory, over rounds in which the order of the programs turns. Prints each median, the
# median of each program's ratio to the floor in the same round, and the memory difference.
# (Without a session bus every Qt program forks dbus-launch at start, which slows whatever the main
# thread does meanwhile and blurs the comparison.)
#   bench/startup.sh [RUNS]      (default 20; builds the bench preset first)
# STARTUP_PROGRAM=PATH measures another build of the calculator, say of an earlier commit, in place
# of this one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
source scripts/packages.sh
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${startup_packages[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench \
    --target timer555 timer555-designer timer555_one_label timer555_map_probe >/dev/null
bin=build/bench
probe=$bin/bench/startup/timer555_map_probe
names=("one-label window" timer555 timer555-designer)
programs=("$bin/bench/startup/timer555_one_label" "${STARTUP_PROGRAM:-$bin/ui/timer555}"
    "$bin/designer/timer555-designer")

results=$(mktemp)
runtime=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it listens: a number picked here
# could be another server's, or a stale lock's.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
bus_address=$(sed -n 1p <<<"$bus") bus_pid=$(sed -n 2p <<<"$bus")
trap 'kill $xvfb $bus_pid 2>/dev/null; rm -rf "$results" "$runtime"' EXIT
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
[ -s "$runtime/display" ] || { echo "startup.sh: the virtual display did not start" >&2; exit 1; }
display=:$(head -n 1 "$runtime/display")
# A private runtime and settings folder: the designer starts as on its first run.
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime
export DBUS_SESSION_BUS_ADDRESS=$bus_address

# One run of each first, so that all start from a warm file cache.
for program in "${programs[@]}"; do "$probe" "$program" >/dev/null; done
count=${#programs[@]}
for round in $(seq "$runs"); do
    # Each round starts with the next program, so that none always follows another.
    declare -a ms=() kib=()
    for step in $(seq 0 $((count - 1))); do
        i=$(((round + step) % count))
        read -r "ms[$i]" "kib[$i]" < <("$probe" "${programs[$i]}")
    done
    echo "${ms[*]} ${kib[*]}" >>"$results"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "start-up to the first mapped window, median of $runs rounds"
floor_kib=$(awk -v c="$count" '{ print $(c + 1) }' "$results" | median)
for i in $(seq 0 $((count - 1))); do
    time_ms=$(awk -v i="$i" '{ print $(i + 1) }' "$results" | median)
    peak_kib=$(awk -v i="$i" -v c="$count" '{ print $(c + i + 1) }' "$results" | median)
    if [ "$i" -eq 0 ]; then
        printf '  %-18s %7.1f ms   peak RSS %6.1f MiB\n' "${names[$i]}" "$time_ms" \
            "$(awk -v k="$peak_kib" 'BEGIN { print k / 1024 }')"
        continue
    fi
    ratio=$(awk -v i="$i" '{ print $(i + 1) / $1 }' "$results" | median)
    awk -v n="${names[$i]}" -v t="$time_ms" -v k="$peak_kib" -v f="$floor_kib" -v r="$ratio" \
        'BEGIN { printf "  %-18s %7.1f ms   peak RSS %6.1f MiB   ratio %.3f   RSS %+.1f MiB\n", n, t, k / 1024, r, (k - f) / 1024 }'
done
