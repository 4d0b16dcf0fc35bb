#!/usr/bin/env bash
# lumaret-preview's strip retimes the show by dragging, written into config.xml: dragging the bar of the second
# scene half a second on writes its startTime (that attribute's text alone: every other byte of the file stays),
# logs where as a compiler's message naming the file from where the preview was started (as lumaret-check does: the
# preview runs in the show's folder), and loads the written file;
# Ctrl+Z writes the file back as it was and Ctrl+Shift+Z again. The show: one-second scenes red, green, blue, red
# from 0 to 4 s in the default 960x720 window, so the strip's time axis runs from x 6 to 954, 237 pixels a second.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/preview.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
export SDL_AUDIODRIVER=dummy

dir="$WORK/retime"
write_preview_show "$dir"
cp "$dir/data/config.xml" "$dir/original.xml"
# The second scene's tag is on line 5; the file as the retime must leave it.
sed '5s/startTime="1"/startTime="1.5"/' "$dir/original.xml" >"$dir/expected.xml"
cmp -s "$dir/original.xml" "$dir/expected.xml" && fail "the fixture has no startTime=\"1\" on line 5"
# Started from the folder above the show, naming it as "retime".
(cd "$WORK" && exec "$BIN/lumaret-preview" retime >"$dir/out.txt" 2>"$dir/err.txt") &
LUMARET_PID=$!
PREVIEW_WINDOW=$(timeout 30 xdotool search --sync --name '^lumaret-preview$' 2>/dev/null | head -n 1)
[[ -n "$PREVIEW_WINDOW" ]] || fail "the preview's window did not appear"
focus_window "$PREVIEW_WINDOW"
window_geometry "$PREVIEW_WINDOW"
strip_top=$((WIN_H - 74))
row_y=$((strip_top + 40))
x_of() { awk -v t="$1" 'BEGIN { printf "%d", 6 + t * 237 + 0.5 }'; }
loads() { grep -c "lumaret-preview: loaded in" "$dir/out.txt"; }

preview_keys space
wait_for_output "$dir/out.txt" "lumaret-preview: checker" 20 || fail "the preview did not check the show"
loads_before=$(loads)

# The bar of "green 1", grabbed in its middle and dragged 0.5 s (118 pixels) later: snapped to the frame at 1.5 s.
xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of 1.5)" "$row_y" mousedown 1
for t in 1.6 1.7 1.8 1.9 2.0; do
    xdotool mousemove --window "$PREVIEW_WINDOW" "$(x_of "$t")" "$row_y"
    sleep 0.05
done
xdotool mouseup 1
wait_for_output "$dir/out.txt" "config.xml:5: note: scene 2 green 1: startTime=\"1.5\" (was \"1\")" 20 ||
    fail "the drag logged no retime of line 5: $(grep -F "config.xml" "$dir/out.txt" | tail -n 2)"
grep -qx 'retime/data/config.xml:5: note: scene 2 green 1: startTime="1.5" (was "1")' "$dir/out.txt" ||
    fail "the retime's line does not name retime/data/config.xml: $(grep -F "note:" "$dir/out.txt" | tail -n 1)"
pass "the drag logged retime/data/config.xml:5 with the new startTime"
cmp -s "$dir/data/config.xml" "$dir/expected.xml" ||
    fail "config.xml is not the original with startTime=\"1.5\" on line 5: $(diff "$dir/expected.xml" "$dir/data/config.xml" | head -n 6)"
pass "config.xml differs from the original in that attribute's text alone"
[[ -z $(find "$dir/data" -maxdepth 1 -name 'config.xml.*') ]] || fail "the write left a file beside config.xml"
deadline=$((SECONDS + 10))
while (($(loads) <= loads_before)) && ((SECONDS < deadline)); do sleep 0.2; done
(($(loads) > loads_before)) || fail "the written file was not loaded"
pass "the written file was loaded ($(($(loads) - loads_before)) load)"

preview_keys ctrl+z
wait_for_output "$dir/out.txt" "note: undo: scene 2 green 1: startTime=\"1\" (was \"1.5\")" 20 || fail "Ctrl+Z logged no undo"
cmp -s "$dir/data/config.xml" "$dir/original.xml" || fail "after Ctrl+Z config.xml is not the original"
pass "Ctrl+Z wrote the original back, byte for byte"
preview_keys ctrl+shift+z
wait_for_output "$dir/out.txt" "note: redo: scene 2 green 1" 20 || fail "Ctrl+Shift+Z logged no redo"
cmp -s "$dir/data/config.xml" "$dir/expected.xml" || fail "after Ctrl+Shift+Z config.xml is not the retimed file"
pass "Ctrl+Shift+Z wrote the retime again"

preview_keys q
wait_exit "$LUMARET_PID" 20
[[ $EXIT_STATUS == 0 ]] || fail "Q: exit status $EXIT_STATUS, expected 0"
pass "Q ends the preview with status 0"
