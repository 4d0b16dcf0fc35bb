#!/usr/bin/env bash
# lumaret-preview with a sound device whose audio thread blocks in its driver (SDL's file-writing driver into a pipe
# that stops being read): twenty saves of the music afterwards each reload it (the slowest reload is told: a wait for
# the stuck device's close would take a quarter of a second at every save), no save opens another device (each would hold one of SDL's sixteen slots and two threads for good), and the stuck
# device is told once.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/preview.sh"
source "$(dirname "$0")/lib/blocked_device.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
trap 'e2e_cleanup_reader; e2e_cleanup' EXIT

dir="$WORK/stuck"
write_preview_show "$dir"
start_blocking_reader "$dir/device.pipe" 1
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/device.pipe" start_preview "$dir"
wait_for_output "$dir/out.txt" "$BLOCKED_STOP_LINE" 30 || fail "the stuck device was not told ($(tail -n 3 "$dir/out.txt"))"
threads_before=$(ls "/proc/$LUMARET_PID/task" | wc -l)

saves=20
for ((save = 1; save <= saves; ++save)); do
    loads=$(grep -c "lumaret-preview: loaded in .* with the music" "$dir/out.txt")
    write_wav "$dir/data/audio/music.wav.new" $((4 + save % 2)) && mv "$dir/data/audio/music.wav.new" "$dir/data/audio/music.wav"
    deadline=$((SECONDS + 10))
    until (($(grep -c "lumaret-preview: loaded in .* with the music" "$dir/out.txt") > loads)); do
        ((SECONDS < deadline)) || fail "save $save of the music was not reloaded"
        sleep 0.05
    done
done
kill -0 "$LUMARET_PID" 2>/dev/null || fail "the preview ended"
threads_after=$(ls "/proc/$LUMARET_PID/task" | wc -l)
slowest=$(grep "lumaret-preview: loaded in .* with the music" "$dir/out.txt" | tail -n $saves |
    sed 's/.*loaded in \([0-9]*\) ms.*/\1/' | sort -n | tail -n 1)
((threads_after <= threads_before + 2)) || fail "threads went from $threads_before to $threads_after over $saves saves"
! grep -q "Too many open audio devices\|no sound device" "$dir/out.txt" "$dir/err.txt" || fail "SDL ran out of device slots"
(($(grep -c "is stuck in its driver" "$dir/out.txt") == 1)) || fail "the stuck device was not told once"
pass "$saves saves of the music with a stuck device: threads $threads_before -> $threads_after, the slowest reload $slowest ms, no device slot lost"
focus_window "$PREVIEW_WINDOW"
xdotool key Escape
wait_exit "$LUMARET_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "Escape: exit status $EXIT_STATUS"
pass "Escape ends the preview with status 0"
