#!/usr/bin/env bash
# A sound device whose audio thread blocks in its driver (SDL's file-writing driver writing into a pipe whose
# reader stops after two seconds, lib/blocked_device.sh): the show runs on past the stop (its picture moves on,
# with one notice line), and both Escape and the end of the script end the program within a second, with status 0.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/blocked_device.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
trap 'e2e_cleanup_reader; e2e_cleanup' EXIT
export SDL_AUDIODRIVER=disk

stopped_line="ofSoundPlayer: the sound device (disk) stopped taking sound; the show runs on without it"

# Escape after the stop, once the picture has moved past it.
dir="$WORK/escape"
write_two_part_show "$dir" 4 audio/music.wav 60
write_wav "$dir/data/audio/music.wav" 30
start_blocking_reader "$dir/device.pipe" 2
SDL_DISKAUDIOFILE="$dir/device.pipe" start_show "$dir" window
window_geometry "$SHOW_WINDOW"
wait_for_output "$dir/out.txt" "$stopped_line" 30 || fail "Escape: the stop was not told ($(tail -n 3 "$dir/out.txt"))"
wait_for_cyan_strokes "$dir/shot.png" $((WIN_X + 330)) $((WIN_Y + 260)) 300 200 30 ||
    fail "Escape: the picture did not move on past the device's stop"
pass "Escape: the show ran on past the device's stop, with its notice line"
focus_window "$SHOW_WINDOW"
xdotool key Escape
timed_wait_exit "$LUMARET_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "Escape with a blocked device: exit status $EXIT_STATUS after ${EXIT_TOOK} s, expected 0"
within "$EXIT_TOOK" 0 1 || fail "Escape with a blocked device: the program took ${EXIT_TOOK} s to end"
expect_run_log "$dir/out.txt"
(($(grep -cF "$stopped_line" "$dir/out.txt") == 1)) || fail "Escape: the stop was told more than once"
pass "Escape with a blocked device ends the program in ${EXIT_TOOK} s with status 0"
e2e_cleanup_reader

# The end of a short script after the stop.
dir="$WORK/end"
seconds=6
write_two_part_show "$dir" 4 audio/music.wav $seconds
write_wav "$dir/data/audio/music.wav" 30
start_blocking_reader "$dir/device.pipe" 2
SDL_DISKAUDIOFILE="$dir/device.pipe" start_show "$dir" window
wait_for_output "$dir/out.txt" "OF app is being terminated!" 30 || fail "the script's end: the show did not end"
timed_wait_exit "$LUMARET_PID" 10
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "the script's end with a blocked device: exit status $EXIT_STATUS, expected 0"
within "$EXIT_TOOK" 0 1 || fail "the script's end with a blocked device: the program took ${EXIT_TOOK} s to end"
grep -qF "$stopped_line" "$dir/out.txt" || fail "the script's end: the stop was not told"
# The show lost at most the half second before the stop was seen, besides the start.
within "$elapsed" $((seconds - 1)) $((seconds + 3)) || fail "the ${seconds} s show ended ${elapsed} s after its window appeared"
pass "a ${seconds} s show with a blocked device ended at its script's end (${elapsed} s), the program ${EXIT_TOOK} s later, status 0"
