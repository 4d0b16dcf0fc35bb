#!/usr/bin/env bash
# lumaret-preview's timeline strip with the mouse: a click on the ruler seeks (the overlay then tells the very time
# that Page Down reached there), a click on a scene's bar logs its config.xml line, dragging scrubs, a double click
# loops the scene, dragging the loop's end moves it, T hides the strip and the show's pixels above it are the same
# either way, the wheel zooms and a right drag pans, and a rejected save marks the strip stale. The show: one-second
# scenes red, green, blue, red from 0 to 4 s, in the default 960x720 window, so the strip's time axis runs from x 6
# to 954, 237 pixels a second.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/preview.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
export SDL_AUDIODRIVER=dummy

dir="$WORK/strip"
write_preview_show "$dir"
start_preview "$dir"
# The strip's bands for one row of scenes: 74 pixels high at the bottom, the ruler from 16 below its top, the row
# of scenes 18 below that.
strip_top=$((WIN_H - 74))
ruler_y=$((strip_top + 24))
row_y=$((strip_top + 40))
x_of() { awk -v t="$1" 'BEGIN { printf "%d", 6 + t * 237 + 0.5 }'; }

# Part of a screenshot $1 as its own image $2: crop <x> <y> <w> <h> in the window's pixels.
crop() { convert "$1" -crop "$5x$6+$((WIN_X + $3))+$((WIN_Y + $4))" +repage "$2"; }
# How many pixels differ between two images.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//'; }
# Tests of a screenshot $1 for wait_for_screen, which set SEEN to the pixels that differ: whether its part
# <x> <y> <w> <h> ($3..$6), kept as image $2, is the same as image $7, or differs from it in more than $8 pixels.
crop_same_as() {
    crop "$1" "$2" "$3" "$4" "$5" "$6"
    SEEN=$(differing "$2" "$7")
    [[ $SEEN == 0 ]]
}
crop_differs_from() {
    crop "$1" "$2" "$3" "$4" "$5" "$6"
    SEEN=$(differing "$2" "$7")
    ((SEEN > $8))
}

# The overlay's first line held at 2 s, reached by keys: "0:02.000  paused" (16 cells of 11 pixels from x 8).
preview_keys space Home
expect_hh_colour "$dir/shot.png" red 30 "Space, Home: held at 0 s"
preview_keys Next Next
expect_hh_colour "$dir/shot.png" blue 10 "Page Down twice: 2 s"
crop "$dir/shot.png" "$dir/time-by-keys.png" 0 2 190 22
preview_keys Home
expect_hh_colour "$dir/shot.png" red 10 "Home again"
crop "$dir/shot.png" "$dir/time-at-0.png" 0 2 190 22
(($(differing "$dir/time-at-0.png" "$dir/time-by-keys.png") > 20)) || fail "the overlay reads the same at 0 s and at 2 s"

# A click on the ruler at 2 s: the picture and the overlay are those of 2 s, still held.
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 2)" "$ruler_y" click 1
expect_hh_colour "$dir/shot.png" blue 10 "a click on the ruler at 2 s"
wait_for_screen "$dir/shot.png" 10 crop_same_as "$dir/time-by-click.png" 0 2 190 22 "$dir/time-by-keys.png" ||
    fail "after the click the overlay's time differs from 0:02.000 paused in $SEEN pixels"
pass "after the click the overlay reads 0:02.000, paused"

# A click on the bar of the second scene: there, and its line in the log as a compiler's message.
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 1.5)" "$row_y" click 1
expect_hh_colour "$dir/shot.png" green 10 "a click on the scene \"green 1\""
wait_for_output "$dir/out.txt" "data/config.xml:5: note: scene 2 green 1, 1 s to 2 s" 10 ||
    fail "the click did not log the scene's line ($(grep -c note: "$dir/out.txt") notes)"
pass "the click logged data/config.xml:5 for the scene"

# Dragging along the ruler scrubs: the picture follows the mouse, through blue (2.5 s) to red (3.5 s).
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 1.5)" "$ruler_y" mousedown 1
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 2)" "$ruler_y"
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 2.5)" "$ruler_y"
expect_hh_colour "$dir/shot.png" blue 10 "scrubbing, the mouse at 2.5 s"
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 3)" "$ruler_y"
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 3.5)" "$ruler_y"
expect_hh_colour "$dir/shot.png" red 10 "scrubbing, the mouse at 3.5 s"
xdotool mouseup 1
sleep 0.5
expect_hh_colour "$dir/shot.png" red 2 "after the scrub, still held at 3.5 s"

# A double click on the third scene loops it; its end dragged to 2.5 s moves the loop's end there.
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 2.5)" "$row_y" click --repeat 2 --delay 80 1
wait_for_output "$dir/out.txt" "lumaret-preview: loop 0:02.000 - 0:03.000" 10 || fail "the double click set no loop"
pass "the double click looped the scene from 2 s to 3 s"
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 3)" "$row_y" mousedown 1
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 2.8)" "$row_y"
sleep 0.2
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 2.5)" "$row_y"
sleep 0.2
xdotool mouseup 1
wait_for_output "$dir/out.txt" "lumaret-preview: loop 0:02.000 - 0:02.502" 10 ||
    fail "dragging the loop's end did not move it to 2.502 s: $(grep "loop 0:" "$dir/out.txt" | tail -n 1)"
pass "dragging the loop's end moved it to 2.502 s"
expect_hh_colour "$dir/shot.png" blue 10 "the drag left the time alone (in \"blue 2\")"

# Over the strip or without it, the show's pixels above it are the same (overlay hidden: its fps figure moves).
xdotool mousemove --window "$PREVIEW_WINDOW" 100 100
preview_keys h
# The overlay's band is gone from the top-left corner once H is drawn.
wait_for_screen "$dir/with.png" 10 region_is_dark "$WIN_X" "$WIN_Y" 400 60 ||
    fail "H did not hide the overlay (its corner: $SEEN)"
crop "$dir/with.png" "$dir/with-above.png" 0 0 "$WIN_W" "$strip_top"
crop "$dir/with.png" "$dir/with-strip.png" 0 "$strip_top" "$WIN_W" 74
preview_keys t
wait_for_screen "$dir/without.png" 10 crop_differs_from "$dir/without-strip.png" 0 "$strip_top" "$WIN_W" 74 \
    "$dir/with-strip.png" 1000 || fail "T did not hide the strip ($SEEN of its pixels changed)"
crop "$dir/without.png" "$dir/without-above.png" 0 0 "$WIN_W" "$strip_top"
changed=$(differing "$dir/with-above.png" "$dir/without-above.png")
[[ $changed == 0 ]] || fail "T changed $changed of the show's pixels above the strip"
pass "T hides the strip; the show's pixels above it are the same with and without it"
preview_keys t

# The wheel zooms the strip around the mouse, a drag with the right button pans it: the ruler changes each time,
# and the time stays where it was.
ruler() { screenshot "$dir/shot.png"; crop "$dir/shot.png" "$dir/$1" 0 $((strip_top + 16)) "$WIN_W" 18; }
# Whether the ruler in screenshot $1, kept as $2, differs from the ruler $3 in more than 100 pixels and has settled:
# the same as at the screenshot before, so that every event sent has been drawn (wait_for_screen's test).
ruler_moved_from() {
    local previous=$2.previous
    [[ -f $2 ]] && mv "$2" "$previous"
    crop "$1" "$2" 0 $((strip_top + 16)) "$WIN_W" 18
    SEEN=$(differing "$2" "$3")
    ((SEEN > 100)) && [[ -f $previous && $(differing "$2" "$previous") == 0 ]]
}
ruler ruler-whole.png
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 1)" "$ruler_y" click 4 click 4 click 4
wait_for_screen "$dir/shot.png" 10 ruler_moved_from "$dir/ruler-zoomed.png" "$dir/ruler-whole.png" ||
    fail "the wheel did not zoom the strip (the ruler changed in $SEEN pixels)"
xdotool mousemove --window "$PREVIEW_WINDOW" 600 "$ruler_y" mousedown 3 mousemove --window "$PREVIEW_WINDOW" 300 "$ruler_y"
sleep 0.2
xdotool mouseup 3
wait_for_screen "$dir/shot.png" 10 ruler_moved_from "$dir/ruler-panned.png" "$dir/ruler-zoomed.png" ||
    fail "the right drag did not pan the strip (the ruler changed in $SEEN pixels)"
expect_hh_colour "$dir/shot.png" blue 5 "the wheel and the pan left the time alone"
pass "the wheel zooms the strip and a right drag pans it"

# A save that breaks the show: the strip says it is stale, in red, on its line of text.
sed -i 's|</scenes>|</scene>|' "$dir/data/config.xml"
wait_for_output "$dir/out.txt" "reload failed, the last good show stays" 20 || fail "the broken save was not rejected"
# Whether the strip's line of text in screenshot $1 shows at least 30 red pixels (wait_for_screen's test).
stale_marked() {
    SEEN=$(region_stats "$1" $((WIN_X + 6)) $((WIN_Y + strip_top)) 330 16 | stat_of red)
    ((SEEN >= 30))
}
wait_for_screen "$dir/shot.png" 10 stale_marked ||
    fail "the strip does not say it is stale ($SEEN red pixels on its line of text)"
pass "after the rejected save the strip is marked stale ($SEEN red pixels)"

preview_keys q
wait_exit "$LUMARET_PID" 20
[[ $EXIT_STATUS == 0 ]] || fail "Q: exit status $EXIT_STATUS, expected 0"
pass "Q ends the preview with status 0"
