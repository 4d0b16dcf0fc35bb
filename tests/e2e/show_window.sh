#!/usr/bin/env bash
# Enter with "Fullscreen?" unmarked: a 960x720 window shows the script (red strokes where it draws, black
# elsewhere) and the program ends by itself at the script's end with status 0 and its log lines.
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

dir="$WORK/window"
seconds=10
write_show_data "$dir" $seconds
start_show "$dir" window
window_geometry "$SHOW_WINDOW"
pass "a 960x720 window appeared at $WIN_X,$WIN_Y"
[[ -z "$(window_of_size "$SCREEN_W" "$SCREEN_H")" ]] || fail "a full-screen window appeared too"

# The stage fills the 4:3 window exactly; "HH" of size 15 spans about 285..675 by 255..465 around 480,360.
expect_red_strokes "$dir/shot.png" $((WIN_X + 280)) $((WIN_Y + 250)) 400 220 "window"
expect_dark "$dir/shot.png" $((WIN_X + 20)) $((WIN_Y + 20)) 200 150 "window, top-left corner"

# In a window the mouse cursor stays visible.
cc -o "$WORK/cursor_shape" "$E2E_LIB/cursor_shape.c" -lX11 -lXfixes || fail "could not build the cursor helper"
xdotool mousemove $((WIN_X + 100)) $((WIN_Y + 100))
sleep 0.3
shape=$("$WORK/cursor_shape")
[[ $shape != "(blank)" ]] || fail "the cursor is hidden over the windowed show"
pass "the cursor ($shape) stays visible over the windowed show"

wait_exit "$LUMARET_PID" 60
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "exit status $EXIT_STATUS, expected 0"
# The script lasts $seconds s of music clock, which starts at the first update, after the window and set-up.
within "$elapsed" $((seconds - 1)) 60 || fail "the run ended ${elapsed} s after the window appeared, not at the script's end"
expect_run_log "$dir/out.txt"
grep -qF "ofFmodSoundPlayer: Could not load sound file data/audio/none.mp3" "$dir/err.txt" ||
    fail "the missing music was not reported"
pass "ended by itself with status 0 after ${elapsed} s, on the silent clock"
