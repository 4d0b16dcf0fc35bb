#!/usr/bin/env bash
# The stage's pixels on a 1920x1080 screen: --scale native draws the stage at the full screen's 1440x1080 picture
# between the bars and says so at warning level; the default (auto) says the size it chose; a --scale it cannot
# take ends at once with status 2 and the forms it takes.
E2E_SCREEN_W=1920
E2E_SCREEN_H=1080
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

out=$("$BIN/lumaret" --scale 5 2>&1)
status=$?
[[ $status == 2 ]] || fail "--scale 5: exit status $status, expected 2"
grep -qF -- "--scale needs auto, native or a number from 1 to 4" <<<"$out" || fail "--scale 5 said: $out"
pass "--scale 5 is refused with status 2 and the forms it takes"

dir="$WORK/native"
write_show_data "$dir" 60
start_show "$dir" fullscreen --scale native
# Stage 480,360 is screen 960,540 at 1.5 times; "HH" spans about 670..1250 by 385..695.
expect_red_strokes "$dir/shot.png" 680 390 560 300 "native full screen"
expect_dark "$dir/shot.png" 300 60 300 160 "native full screen, top-left of the picture"
focus_window "$SHOW_WINDOW"
xdotool key Escape
wait_exit "$LUMARET_PID" 15
[[ $EXIT_STATUS == 0 ]] || fail "native: exit status $EXIT_STATUS, expected 0"
[[ $(grep -c "OF_LOG_WARNING: Rendering the stage at" "$dir/out.txt") == 1 ]] &&
    grep -qx "OF: OF_LOG_WARNING: Rendering the stage at 1440x1080" "$dir/out.txt" ||
    fail "native: the stage's size was not logged once as 1440x1080: $(grep Rendering "$dir/out.txt")"
pass "--scale native draws the stage at 1440x1080 and logs it once"

dir="$WORK/auto"
write_show_data "$dir" 60
start_show "$dir" fullscreen
expect_red_strokes "$dir/shot.png" 680 390 560 300 "automatic scale, full screen"
# The choice is made after the first second; a few more seconds leave it time to be logged.
sleep 3
focus_window "$SHOW_WINDOW"
xdotool key Escape
wait_exit "$LUMARET_PID" 15
[[ $EXIT_STATUS == 0 ]] || fail "auto: exit status $EXIT_STATUS, expected 0"
sizes=$(sed -n 's/^OF: OF_LOG_WARNING: Rendering the stage at //p' "$dir/out.txt" | tr '\n' ' ')
[[ $sizes =~ ^960x720\ ([0-9]+x[0-9]+\ )?$ ]] || fail "auto: the sizes logged were \"$sizes\""
pass "the automatic scale starts at 960x720 and logs its choice: $sizes"
