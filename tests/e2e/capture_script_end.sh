#!/usr/bin/env bash
# The end of a run, counted in the frames the capture tool writes (10 per second): a script with a gap between
# its scenes ends at the gap, and a script whose first scene starts after 0 ends before any frame. Both runs
# end by themselves with status 0.
source "$(dirname "$0")/lib/capture.sh"
capture_begin "$@"

check_end() {
    local name=$1 script=$2 expected=$3 meaning=$4
    local dir="$WORK/$name"
    make_run_folder "$dir" "$script"
    (cd "$dir" && exec timeout 120 "$BIN/lumaret-capture" --size 64x48 --fps 10 --frames "$dir/frames" \
        >"$dir/out.txt" 2>"$dir/err.txt")
    local status=$?
    [[ $status == 0 ]] || fail "$name: exit status $status, expected 0: $(cat "$dir/err.txt")"
    local frames
    frames=$(count_files "$dir/frames")
    [[ $frames == "$expected" ]] || fail "$name: $frames frames, expected $expected ($meaning)"
    grep -q "OF app is being terminated!" "$dir/out.txt" || fail "$name: the run did not end by itself"
    pass "$name: $frames frames, $meaning"
}

# Scenes at 0..1 s and 2..3 s: frames at 0.0 to 0.9 s, none after the gap.
check_end gap gap.xml 10 "the run ended at the gap at 1 s"
# The only scene starts at 0.5 s: nothing runs at time 0.
check_end late_start late_start.xml 0 "the run ended before its first frame"
