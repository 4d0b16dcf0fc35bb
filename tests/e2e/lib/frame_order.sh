# The desktop window's frame steps, watched through window_frame_probe (lib/window_frame_probe.cpp): its app reads
# the clock in update, as the show reads its music, and measures in draw how old that reading is. Shared by the
# Linux end-to-end test and the Windows one under Wine. Needs lib/common.sh (fail, pass, within) and $WORK.

# Runs the probe command "$@" (the program and anything before it, such as wine) for 40 frames at 20 frames per
# second and checks its figures; $FRAME_ORDER_CASE names the platform in the messages. At 20 frames per second a
# frame's sleep is about 50 ms; a reading taken in the same step as the draw is a small part of that old however
# busy the machine, so the median age is judged against half a period. The pacer still holds the rhythm: frames
# follow one another no faster than the frame rate on average. Sets FRAME_ORDER_FIGURES to the probe's line.
expect_frame_order() {
    local frames=40 fps=20 period_ms=50 dir="$WORK/probe" line age interval
    local name=${FRAME_ORDER_CASE:-window}
    mkdir -p "$dir"
    timeout 120 "$@" $frames $fps >"$dir/out.txt" 2>"$dir/err.txt" || fail "$name: the probe ended with status $?"
    line=$(tr -d '\r' <"$dir/out.txt" | grep -m 1 '^frames=') || fail "$name: the probe printed no figures"
    FRAME_ORDER_FIGURES=$line
    echo "$line"
    field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<" $line"; }

    [[ $(field frames) == "$frames" ]] || fail "$name: the probe drew $(field frames) frames, expected $frames"
    age=$(field age_median_ms)
    within "$age" 0 $((period_ms / 2)) ||
        fail "$name: the drawn clock reading is ${age} ms old at the median (a ${period_ms} ms frame): read before the sleep"
    pass "$name: each frame draws the clock read in its own step: ${age} ms old at the median, $(field age_max_ms) ms at most"
    # The first picture comes after an update of its own, not straight after set-up's.
    (($(field updates_before_first_draw) == 2)) ||
        fail "$name: $(field updates_before_first_draw) updates before the first picture, expected set-up's and the frame's own"
    interval=$(field interval_mean_ms)
    within "$interval" "$(awk -v p=$period_ms 'BEGIN { print p * 0.9 }')" 100000 ||
        fail "$name: frames came every ${interval} ms on average, faster than the ${period_ms} ms the pacer holds"
    pass "$name: frames are paced, ${interval} ms apart on average (${period_ms} ms period)"
}
