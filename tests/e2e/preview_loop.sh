#!/usr/bin/env bash
# lumaret-preview --loop: playing jumps back from the loop's end to its start, music included, again and again;
# Q ends it with status 0.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/preview.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
export SDL_AUDIODRIVER=dummy

dir="$WORK/loop"
write_preview_show "$dir"
# 1.2 s to 2.6 s: green, then blue, then green again.
start_preview "$dir" --loop 2.6 1.2
wait_for_output "$dir/out.txt" "lumaret-preview: loop back to 0:01.200" 40 || fail "the loop never jumped back"
deadline=$((SECONDS + 20))
until (($(grep -c "lumaret-preview: loop back to 0:01.200" "$dir/out.txt") >= 2)); do
    ((SECONDS < deadline)) || fail "the loop jumped back only once in 20 s"
    sleep 0.2
done
pass "the loop played at least twice"
! grep -q "the script ends" "$dir/out.txt" || fail "the preview went past the loop to the end of the script"
colour=$( screenshot "$dir/shot.png"; hh_colour "$dir/shot.png" )
[[ $colour == green || $colour == blue ]] || fail "inside the loop \"HH\" is $colour, expected green or blue"
pass "inside the loop the picture is $colour"

preview_keys q
wait_exit "$LUMARET_PID" 20
[[ $EXIT_STATUS == 0 ]] || fail "Q: exit status $EXIT_STATUS, expected 0"
pass "Q ends the preview with status 0"
