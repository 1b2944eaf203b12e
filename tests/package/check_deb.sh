#!/usr/bin/env bash
# Builds the .deb from the build folder and inspects it: name, version, dependencies and files.
set -euo pipefail
build_dir=$1
version=$2
expected_files=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
fail() { echo "$deb: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = timer555 ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins fonts-urw-base35; do
    grep -q "\b$needed\b" <<<"$depends" || fail "does not depend on $needed: $depends"
done
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./|/|' | sort)
diff -u "$expected_files" <(printf '%s\n' "$files") || fail "files differ from $expected_files"
echo "1 passed, 0 failed"
