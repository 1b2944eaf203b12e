#!/usr/bin/env bash
# The design files' MIME type: Debian's update-mime-database takes the package without a
# complaint, and the database it builds knows the files by their name and their content; the
# designer's desktop entry opens that type.
set -euo pipefail
update=$1 data=$2
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
database=$base/mime
mkdir -p "$database/packages"
cp "$data/org.timer555.designer.mime.xml" "$database/packages/org.timer555.designer.xml"
# In the data folder a desktop searches, or the tool says it would not be found.
complaints=$(XDG_DATA_HOME=$base "$update" "$database" 2>&1)
[ -z "$complaints" ] || { echo "$complaints"; exit 1; }
grep -q '^60:application/x-timer555-design:\*\.555\.json$' "$database/globs2" ||
    { echo "no glob for *.555.json"; cat "$database/globs2"; exit 1; }
grep -q 'application/x-timer555-design' "$database/magic" ||
    { echo "no magic for design files"; exit 1; }
grep -q '^application/x-timer555-design application/json$' "$database/subclasses" ||
    { echo "design files are not JSON"; exit 1; }
grep -qx 'MimeType=application/x-timer555-design;' "$data/org.timer555.designer.desktop" ||
    { echo "the desktop entry does not open design files"; exit 1; }
grep -qx 'Exec=timer555-designer %f' "$data/org.timer555.designer.desktop" ||
    { echo "the desktop entry does not pass the file"; exit 1; }
echo "1 passed, 0 failed"
