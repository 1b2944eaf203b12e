#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and compares the files with the expected list.
set -euo pipefail
build_dir=$1
expected=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null
actual=$(cd "$stage" && find . -type f | sed 's|^\./|/|' | sort)
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
    echo "installed files differ from $expected" >&2
    exit 1
fi
# The programs need only the system's libraries: none looks for them anywhere else first.
for program in "$stage"/usr/bin/*; do
    if readelf -d "$program" | grep -q 'R\(UN\)\{0,1\}PATH'; then
        echo "${program#"$stage"} has a library search path of its own" >&2
        exit 1
    fi
done
echo "1 passed, 0 failed"
