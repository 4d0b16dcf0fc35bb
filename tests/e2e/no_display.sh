#!/usr/bin/env bash
# Without any display, lumaret says so on standard error and ends with status 0.
source "$(dirname "$0")/lib/common.sh"
e2e_begin "$@"

check() {
    local name=$1
    shift
    local dir="$WORK/$name"
    mkdir -p "$dir"
    (cd "$dir" && exec env "$@" timeout 30 "$BIN/lumaret" >"$dir/out.txt" 2>"$dir/err.txt")
    local status=$?
    [[ $status == 0 ]] || fail "$name: exit status $status, expected 0"
    grep -q "no display" "$dir/err.txt" || fail "$name: nothing said about the missing display"
    grep -q "lumaret-capture" "$dir/err.txt" || fail "$name: the capture command is not shown"
    [[ ! -s "$dir/out.txt" ]] || fail "$name: unexpected output: $(head -n 3 "$dir/out.txt")"
    pass "$name: status 0, message on standard error"
}

check unset -u DISPLAY -u WAYLAND_DISPLAY
# A display name with no server behind it.
check unreachable DISPLAY=:7391 XAUTHORITY=/nonexistent
