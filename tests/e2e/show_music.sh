#!/usr/bin/env bash
# The music is the clock: with a 1 s music file played on SDL's dummy audio device and a 4 s script, the
# show follows the device's position, keeps going in silence after the music's end, and ends by itself at
# the script's end with status 0.
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

dir="$WORK/music"
write_show_data "$dir" 4 audio/music.wav
write_wav "$dir/data/audio/music.wav" 1
export SDL_AUDIODRIVER=dummy
start_show "$dir" window
wait_exit "$LUMARET_PID" 40
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "exit status $EXIT_STATUS, expected 0"
within "$elapsed" 3 30 || fail "the run ended ${elapsed} s after the window appeared, not at the script's end"
! grep -q "Could not load sound file" "$dir/err.txt" || fail "the music did not load"
! grep -q "plays without sound" "$dir/out.txt" || fail "the music did not reach SDL's dummy device"
expect_run_log "$dir/out.txt"
pass "a 1 s music drove a 4 s script to its end (${elapsed} s after the window appeared)"
