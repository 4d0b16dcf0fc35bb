#!/usr/bin/env bash
# Ways out of a running show other than its end: SIGTERM ends it (also while SDL plays the music, on SDL's
# dummy audio driver, since SDL is kept from installing signal handlers), and closing the window (the window
# manager's WM_DELETE_WINDOW request) ends it at once with status 0.
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

# SIGTERM, with the music playing through SDL.
dir="$WORK/sigterm"
write_show_data "$dir" 60 audio/music.wav
write_wav "$dir/data/audio/music.wav" 5
export SDL_AUDIODRIVER=dummy
# Asks SDL for its signal handlers; the program must overrule that.
export SDL_NO_SIGNAL_HANDLERS=0
start_show "$dir" window
# The music starts at the first update, right after set-up has loaded the settings and the music.
wait_for_output "$dir/out.txt" "Loading settings.." 30 || fail "SIGTERM: set-up did not get to the settings"
sleep 2
! grep -q "plays without sound" "$dir/out.txt" || fail "SIGTERM: the music did not reach SDL's dummy device"
kill -TERM "$LUMARET_PID"
wait_exit "$LUMARET_PID" 10
[[ $EXIT_STATUS == 143 ]] || fail "SIGTERM: exit status $EXIT_STATUS, expected 143 (ended by the signal)"
pass "SIGTERM ends the show while SDL plays the music"
unset SDL_AUDIODRIVER SDL_NO_SIGNAL_HANDLERS

# Closing the window: a small X client sends the close request that a window manager would send.
cc -o "$WORK/close_window" "$E2E_LIB/close_window.c" -lX11 || fail "could not build the close-request helper"
dir="$WORK/close"
write_show_data "$dir" 60
start_show "$dir" window
wait_for_output "$dir/out.txt" "Loading settings.." 30 || fail "close: set-up did not get to the settings"
"$WORK/close_window" "$SHOW_WINDOW" || fail "could not send the close request"
wait_exit "$LUMARET_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "closing the window: exit status $EXIT_STATUS, expected 0"
! grep -q "OF app is being terminated!" "$dir/out.txt" || fail "closing the window went through the exit routine"
pass "closing the window ends the show at once with status 0"
