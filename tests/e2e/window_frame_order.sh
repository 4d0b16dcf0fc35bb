#!/usr/bin/env bash
# The desktop window steps each frame as update, then draw: the picture shows the clock as read in its own frame,
# not the reading taken before the previous frame's sleep (which would put the picture a whole frame behind the
# music). A probe app reads the clock in update, as the show reads its music, and measures in draw how old that
# reading is. At 20 frames per second a frame's sleep is about 50 ms; a reading taken in the same step is a
# fraction of that old however busy the machine, so the median age is judged against half a period. The pacer
# still holds the rhythm: frames follow one another no faster than the frame rate.
# Usage: bash window_frame_order.sh <bin folder> <window_frame_probe>
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
PROBE=${2:?usage: $0 <bin folder> <window_frame_probe>}
[[ -x $PROBE ]] || fail "no probe program at $PROBE"

frames=40
fps=20
period_ms=$((1000 / fps))
mkdir -p "$WORK/probe"
timeout 60 "$PROBE" $frames $fps >"$WORK/probe/out.txt" 2>"$WORK/probe/err.txt"
status=$?
[[ $status == 0 ]] || fail "the probe ended with status $status"
line=$(grep -m 1 '^frames=' "$WORK/probe/out.txt") || fail "the probe printed no figures"
echo "$line"
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<" $line"; }

[[ $(field frames) == "$frames" ]] || fail "the probe drew $(field frames) frames, expected $frames"
age=$(field age_median_ms)
within "$age" 0 $((period_ms / 2)) ||
    fail "the drawn clock reading is ${age} ms old at the median (a ${period_ms} ms frame): read before the sleep"
pass "each frame draws the clock read in its own step: ${age} ms old at the median, $(field age_max_ms) ms at most"
# The first picture comes after an update of its own, not straight after set-up's.
(($(field updates_before_first_draw) == 2)) ||
    fail "$(field updates_before_first_draw) updates before the first picture, expected set-up's and the frame's own"
interval=$(field interval_median_ms)
within "$interval" "$(awk -v p=$period_ms 'BEGIN { print p * 0.9 }')" 100000 ||
    fail "frames came every ${interval} ms at the median, faster than the ${period_ms} ms the pacer holds"
pass "frames are paced: ${interval} ms apart at the median (${period_ms} ms period)"
