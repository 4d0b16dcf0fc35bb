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
loads_before=$(grep -c "lumaret-preview: loaded in" "$dir/out.txt")
sed '0,/colour="red"/s//colour="green"/' "$config" > "$config.new" && mv "$config.new" "$config"
saved=$(date +%s.%N)
deadline=$((SECONDS + 10))
until (($(grep -c "lumaret-preview: loaded in" "$dir/out.txt") > loads_before)); do
    ((SECONDS < deadline)) || fail "the save was not picked up"
    sleep 0.05
done
taken=$(seconds_since "$saved")
# The load itself, which the preview reports, takes as long as the machine makes it; the pickup is what counts.
load_ms=$(grep "lumaret-preview: loaded in" "$dir/out.txt" | tail -n 1 | sed 's/.*loaded in \([0-9]*\) ms.*/\1/')
picked=$(awk -v t="$taken" -v l="$load_ms" 'BEGIN { printf "%.2f", t - l / 1000 }')
within "$picked" 0 1 || fail "the save was picked up ${picked} s after it was written (loaded ${taken} s after), not within a second"
pass "the save was picked up ${picked} s after it was written and loaded in ${load_ms} ms"
expect_hh_colour "$dir/shot.png" green 10 "after the edit"

# A broken save: the first scene's end tag goes. The picture stays; the overlay and the log tell where.
cp "$config" "$dir/good.xml"
sed '0,/<\/scene>/s///' "$config" > "$config.new" && mv "$config.new" "$config"
wait_for_output "$dir/out.txt" "reload failed, the last good show stays" 10 || fail "the broken save was not reported"
# The file as the command line named the show: the folder given, then data/config.xml.
grep -F "lumaret-preview: $dir/data/config.xml:" "$dir/out.txt" | grep -qE "config.xml:[0-9]+: not well-formed" ||
    fail "the log does not tell the file and line: $(grep "lumaret-preview" "$dir/out.txt" | tail -n 3)"
sleep 0.5
screenshot "$dir/broken.png"
[[ $(hh_colour "$dir/broken.png") == green ]] || fail "the broken save changed the picture"
# The failure's lines are drawn in red in the overlay's band, over the window's top-left corner.
failure=$(region_stats "$dir/broken.png" "$WIN_X" "$WIN_Y" 700 200 | stat_of red)
((failure >= 100)) || fail "the overlay shows no failure lines ($failure red pixels)"
pass "a broken save keeps the picture; the overlay shows the failure ($failure red pixels), the log its line"

# The repair, with the first scene blue this time, replaces the last good show and clears the failure.
sed '0,/colour="green"/s//colour="blue"/' "$dir/good.xml" > "$config.new" && mv "$config.new" "$config"
expect_hh_colour "$dir/shot.png" blue 10 "after the repair"
failure=$(region_stats "$dir/shot.png" "$WIN_X" "$WIN_Y" 700 200 | stat_of red)
((failure < 20)) || fail "the failure is still shown after the repair ($failure red pixels)"
pass "the repair clears the failure"

quit_preview_with_escape "$dir"
