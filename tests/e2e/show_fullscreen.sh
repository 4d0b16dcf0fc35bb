#!/usr/bin/env bash
# Enter at once: the show covers the 1280x1024 screen, the 4:3 picture letterboxed between grey bands
# (border brightness 0.1: grey level 25); Escape during the show ends it with status 0 and the exit line.
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

dir="$WORK/fullscreen"
write_show_data "$dir" 60
start_show "$dir" fullscreen
pass "a full-screen window appeared"

# Stage 480,360 is screen 640,512 at 4/3 scale; "HH" spans about 380..900 by 372..652.
expect_red_strokes "$dir/shot.png" 380 372 520 280 "full screen"
expect_dark "$dir/shot.png" 40 60 240 160 "full screen, top-left of the picture"
# 1280x1024 holds a 1280x960 picture with 32-pixel bands above and below. The first frame is cleared to the
# toolkit's initial grey and the show's border grey comes from the second frame on; on a busy machine the first
# frame can stand for a while, so the bands are read from screenshots until a later frame shows (10 s at most).
bands_are_border_grey() {
    local row stats level share
    for row in 2 $((SCREEN_H - 30)); do
        stats=$(region_stats "$1" 0 "$row" "$SCREEN_W" 28)
        level=$(stat_of grey_level <<<"$stats")
        share=$(stat_of grey_share <<<"$stats")
        BANDS="border band at row $row: grey $level over $share of it"
        [[ $level == 25 ]] && within "$share" 0.99 1 || return 1
    done
}
deadline=$((SECONDS + 10))
until bands_are_border_grey "$dir/shot.png"; do
    ((SECONDS < deadline)) && kill -0 "$LUMARET_PID" 2>/dev/null || fail "$BANDS"
    sleep 0.2
    screenshot "$dir/shot.png"
done
pass "border bands are grey level 25"

# The mouse cursor is hidden over the full-screen show.
cc -o "$WORK/cursor_shape" "$E2E_LIB/cursor_shape.c" -lX11 -lXfixes || fail "could not build the cursor helper"
xdotool mousemove 640 300
shape=
for _ in $(seq 30); do
    shape=$("$WORK/cursor_shape")
    [[ $shape == "(blank)" ]] && break
    sleep 0.1
done
[[ $shape == "(blank)" ]] || fail "the cursor over the full-screen show is $shape, not hidden"
pass "the cursor is hidden over the full-screen show"

focus_window "$SHOW_WINDOW"
xdotool key Escape
wait_exit "$LUMARET_PID" 15
[[ $EXIT_STATUS == 0 ]] || fail "Escape: exit status $EXIT_STATUS, expected 0"
expect_run_log "$dir/out.txt"
pass "Escape during the show ends it with status 0 and the exit line"
