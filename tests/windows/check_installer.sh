#!/usr/bin/env bash
# The Windows installer, as a user's machine sees it, in a Wine prefix of its own: a silent
# install puts the programs, the Start-menu shortcuts and the "Apps & features" entry in place;
# the installed programs start; a silent uninstall leaves none of it behind.
#   tests/windows/check_installer.sh SETUP.exe
set -euo pipefail
installer=$(realpath "$1")
export WINEPREFIX
WINEPREFIX=$(mktemp -d)/wine
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver --kill >/dev/null 2>&1 || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
"$(dirname "$0")/../../scripts/wine-prefix" "$WINEPREFIX" null

failures=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
folder="$WINEPREFIX/drive_c/Program Files/555 Timer Component Selection"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\timer555'
registry_has() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | grep -q "$2"; }
no_key() { ! wine reg query "$key" >/dev/null 2>&1; }

wine "$installer" /S
wineserver --wait
for file in timer555.exe timer555-designer.exe timer555-cli.exe LICENSE.txt uninstall.exe; do
    check "installed $file" test -f "$folder/$file"
done
check "Start-menu shortcut of the calculator" test -f "$menu/555 Timer Component Selection.lnk"
check "Start-menu shortcut of the designer" test -f "$menu/555 Timer Designer.lnk"
check "Apps & features name" registry_has DisplayName "555 Timer Component Selection"
check "Apps & features uninstaller" registry_has UninstallString 'uninstall.exe'
check "Apps & features size" registry_has EstimatedSize '0x'

# The command line answers; the windows stay up until they are closed.
cli_output=$(wine "$folder/timer555-cli.exe" astable --r1 10k --r2 4k7 --c 100n --chip ideal | tr -d '\r')
check "the command line runs" grep -q "742.3 Hz" <<<"$cli_output"
for program in timer555 timer555-designer; do
    QT_QPA_PLATFORM=offscreen wine "$folder/$program.exe" &
    pid=$!
    sleep 8
    check "$program starts and keeps running" kill -0 "$pid"
    wineserver --kill
    wait "$pid" 2>/dev/null || true
done

wine "$folder/uninstall.exe" /S
wineserver --wait # the uninstaller runs on from a copy of itself
check "the program folder is gone" test ! -e "$folder"
check "the shortcuts are gone" test ! -e "$menu/555 Timer Component Selection.lnk" -a \
    ! -e "$menu/555 Timer Designer.lnk"
check "the Apps & features entry is gone" no_key

[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
