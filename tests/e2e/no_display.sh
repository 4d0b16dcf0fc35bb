#!/usr/bin/env bash
# Without any display, lumaret says so on standard error and ends with status 0. Run outside a show's folder it
# first says that too, as an error line of its log.
source "$(dirname "$0")/lib/common.sh"
e2e_begin "$@"
# A copy of lumaret away from bin/data, which it would otherwise find beside its own file from any folder.
mkdir -p "$WORK/programs"
cp "$BIN/lumaret" "$WORK/programs/lumaret" || fail "could not copy lumaret"

check() {
    local name=$1 with_data=$2
    shift 2
    local dir="$WORK/$name"
    mkdir -p "$dir"
    [[ $with_data == data ]] && write_show_data "$dir" 1
    (cd "$dir" && exec env "$@" timeout 30 "$WORK/programs/lumaret" >"$dir/out.txt" 2>"$dir/err.txt")
    local status=$?
    [[ $status == 0 ]] || fail "$name: exit status $status, expected 0"
    grep -q "no display" "$dir/err.txt" || fail "$name: nothing said about the missing display"
    grep -q "lumaret-capture" "$dir/err.txt" || fail "$name: the capture command is not shown"
    [[ ! -s "$dir/out.txt" ]] || fail "$name: unexpected output: $(head -n 3 "$dir/out.txt")"
    local missing="OF: OF_LOG_ERROR: no data/config.xml in $dir: run from the folder that holds data/"
    if [[ $with_data == data ]]; then
        grep -q "data/config.xml" "$dir/err.txt" && fail "$name: a show folder taken for none: $(cat "$dir/err.txt")"
    else
        [[ $(head -n 1 "$dir/err.txt") == "$missing" ]] || fail "$name: first line \"$(head -n 1 "$dir/err.txt")\", expected \"$missing\""
    fi
    pass "$name: status 0, message on standard error"
}

check unset no-data -u DISPLAY -u WAYLAND_DISPLAY
# A display name with no server behind it.
check unreachable no-data DISPLAY=:7391 XAUTHORITY=/nonexistent
check unset_in_show data -u DISPLAY -u WAYLAND_DISPLAY
