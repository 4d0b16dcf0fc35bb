#!/usr/bin/env bash
# lumaret-preview picks up a save of config.xml within a second; a broken save keeps the picture and shows the
# error's file and line in the overlay and the log; the next good save replaces it.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/preview.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
export SDL_AUDIODRIVER=dummy

dir="$WORK/reload"
write_preview_show "$dir"
config="$dir/data/config.xml"
start_preview "$dir"
# Held at 0 s, wherever the clock got to before the keys arrived.
preview_keys space Home
expect_hh_colour "$dir/shot.png" red 30 "before the edit"
wait_for_output "$dir/out.txt" "lumaret-preview: checker (" 30 || fail "the checker did not run after the first load"

# An editor's save: the new text written beside the file and renamed over it. The first scene turns green.
# Waits up to 10 s for the log to hold more than $2 lines with the text $1; fails naming the wait $3.
wait_for_more_lines() {
    local deadline=$((SECONDS + 10))
    until (($(grep -c "$1" "$dir/out.txt") > $2)); do
        ((SECONDS < deadline)) || fail "$3"
        sleep 0.05
    done
}
loads_before=$(grep -c "lumaret-preview: loaded in" "$dir/out.txt")
checks_before=$(grep -c "lumaret-preview: checker (" "$dir/out.txt")
sed '0,/colour="red"/s//colour="green"/' "$config" > "$config.new" && mv "$config.new" "$config"
saved=$(date +%s.%N)
wait_for_more_lines "lumaret-preview: loaded in" "$loads_before" "the save was not picked up"
taken=$(seconds_since "$saved")
# The checker runs at the start of the frame after the load: from the load's line to the checker's, less the
# checker's own time, is what the rest of that frame took, the longest the save may have waited for the frame whose
# poll saw it.
loaded=$(date +%s.%N)
wait_for_more_lines "lumaret-preview: checker (" "$checks_before" "the checker did not run after the reload"
checked=$(date +%s.%N)
# The load itself, which the preview reports, takes as long as the machine makes it; the pickup is what counts.
load_ms=$(grep "lumaret-preview: loaded in" "$dir/out.txt" | tail -n 1 | sed 's/.*loaded in \([0-9]*\) ms.*/\1/')
check_ms=$(grep "lumaret-preview: checker (" "$dir/out.txt" | tail -n 1 | sed 's/.*checker (\([0-9]*\) ms.*/\1/')
frame_s=$(awk -v t0="$loaded" -v t1="$checked" -v c="$check_ms" 'BEGIN { f = t1 - t0 - c / 1000; printf "%.2f", (f > 0 ? f : 0) }')
picked=$(awk -v t="$taken" -v l="$load_ms" 'BEGIN { printf "%.2f", t - l / 1000 }')
within "$picked" 0 "$(awk -v f="$frame_s" 'BEGIN { print 1 + f }')" ||
    fail "the save was picked up ${picked} s after it was written (loaded ${taken} s after), not within a second and a frame of ${frame_s} s"
pass "the save was picked up ${picked} s after it was written (frames of about ${frame_s} s) and loaded in ${load_ms} ms"
expect_hh_colour "$dir/shot.png" green 10 "after the edit"

# A broken save: the first scene's end tag goes. The picture stays; the overlay and the log tell where.
cp "$config" "$dir/good.xml"
sed '0,/<\/scene>/s///' "$config" > "$config.new" && mv "$config.new" "$config"
wait_for_output "$dir/out.txt" "reload failed, the last good show stays" 10 || fail "the broken save was not reported"
# The file as the command line named the show: the folder given, then data/config.xml.
grep -F "lumaret-preview: $dir/data/config.xml:" "$dir/out.txt" | grep -qE "config.xml:[0-9]+: not well-formed" ||
    fail "the log does not tell the file and line: $(grep "lumaret-preview" "$dir/out.txt" | tail -n 3)"
# The failure's lines are drawn in red in the overlay's band, over the window's top-left corner.
failure_shown() {
    SEEN=$(region_stats "$1" "$WIN_X" "$WIN_Y" 700 200 | stat_of red)
    ((SEEN >= 100))
}
wait_for_screen "$dir/broken.png" 10 failure_shown || fail "the overlay shows no failure lines ($SEEN red pixels)"
failure=$SEEN
[[ $(hh_colour "$dir/broken.png") == green ]] || fail "the broken save changed the picture"
pass "a broken save keeps the picture; the overlay shows the failure ($failure red pixels), the log its line"

# The repair, with the first scene blue this time, replaces the last good show and clears the failure.
sed '0,/colour="green"/s//colour="blue"/' "$dir/good.xml" > "$config.new" && mv "$config.new" "$config"
expect_hh_colour "$dir/shot.png" blue 10 "after the repair"
failure=$(region_stats "$dir/shot.png" "$WIN_X" "$WIN_Y" 700 200 | stat_of red)
((failure < 20)) || fail "the failure is still shown after the repair ($failure red pixels)"
pass "the repair clears the failure"

quit_preview_with_escape "$dir"
