#!/bin/sh
# Each Windows program stands alone: it imports only DLLs that every Windows has, never the C++
# runtime, winpthreads or Qt, and it is a window program or a console program as it should be.
#   check_executables.sh OBJDUMP PROGRAM.exe:gui|console...
objdump=$1
shift
# winspool.drv is the print spooler's interface, which the designer's printing calls.
system='^((advapi32|authz|comdlg32|d3d11|d3d9|dwmapi|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)\.dll|winspool\.drv)$'
failed=0
for entry in "$@"; do
    program=${entry%:*} kind=${entry##*:}
    name=$(basename "$program")
    headers=$("$objdump" -p "$program") || { echo "$name: objdump failed"; exit 1; }
    foreign=$(printf '%s\n' "$headers" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' |
        grep -Ev "$system")
    if [ -n "$foreign" ]; then
        echo "$name imports DLLs that Windows does not have:" $foreign
        failed=1
    fi
    case $kind in
    gui) expected='(Windows GUI)' ;;
    console) expected='(Windows CUI)' ;;
    esac
    printf '%s\n' "$headers" | grep -q "^Subsystem.*$expected" ||
        { echo "$name is not a $kind program"; failed=1; }
done
exit $failed
