#!/usr/bin/env bash
# The shipped show, captured whole at 320x240 and 2 frames per second: it logs no warning beyond the two
# set-up notes that are warning-level by design, ends by itself with status 0 when its script runs out at
# 98 s, shows something in every frame before the closing fade (and in stills at every tenth second), and
# fades out at the end. The script checker finds nothing in it.
source "$(dirname "$0")/lib/capture.sh"
capture_begin "$@"

if [[ -x "$BIN/lumaret-check" ]]; then
    findings=$("$BIN/lumaret-check" "$BIN" 2>&1) || fail "lumaret-check finds something in the shipped show:"$'\n'"$findings"
    pass "lumaret-check finds nothing in the shipped show"
fi

FPS=2
SHOW_SECONDS=98      # the last scene of bin/data/config.xml ends here
FADE_FROM=94         # the closing fade runs from here to the end
MIN_LIT=10           # lit pixels that make a 320x240 frame "not black" (one typed letter has about 20)

stills=()
for t in 0 10 20 30 40 50 60 70 80 90; do stills+=(--still "$t" "$WORK/still-$t.png"); done
(cd "$BIN" && exec timeout 550 ./lumaret-capture --size 320x240 --fps $FPS --frames "$WORK/frames" "${stills[@]}" \
    >"$WORK/out.txt" 2>"$WORK/err.txt")
status=$?
[[ $status == 0 ]] || fail "exit status $status, expected 0: $(tail -n 5 "$WORK/err.txt")"
grep -q "OF app is being terminated!" "$WORK/out.txt" || fail "the run did not end by itself"
pass "the show ran to its end with status 0"

# "Loading shaders..", "Loading settings.." and the stage's size are logged at warning level on purpose; nothing
# else may be. A 320x240 frame holds less than the stage's 960x720, which is drawn at that and made smaller.
warnings=$(cat "$WORK/out.txt" "$WORK/err.txt" | grep "OF_LOG_WARNING\|OF_LOG_ERROR\|OF_LOG_FATAL" |
    grep -v "OF_LOG_WARNING: Loading shaders..$" | grep -v "OF_LOG_WARNING: Loading settings..$" |
    grep -v "OF_LOG_WARNING: Rendering the stage at 960x720$")
[[ -z "$warnings" ]] || fail "the show logs warnings or errors:"$'\n'"$warnings"
for line in "Loading shaders.." "Loading settings.." "Rendering the stage at 960x720"; do
    grep -q "OF_LOG_WARNING: $line" "$WORK/out.txt" || fail "the output lacks \"$line\""
done
pass "no warning in the output"

frames=$(count_files "$WORK/frames")
[[ $frames == $((SHOW_SECONDS * FPS)) ]] || fail "$frames frames, expected $((SHOW_SECONDS * FPS)): the show should end at $SHOW_SECONDS s"
pass "$frames frames: the show ends by itself at $SHOW_SECONDS s"

figures=$(brightness --sequence "$WORK/frames") || fail "could not read the frames"
dark=$(awk -v fps=$FPS -v fade=$FADE_FROM -v min=$MIN_LIT '{
    i = substr($1, 7, 6) + 0; t = i / fps
    if (t < fade && $3 < min) printf "%.1f s (%d lit pixels)  ", t, $3 }' <<<"$figures")
[[ -z "$dark" ]] || fail "black frames before the fade at: $dark"
pass "every frame before $FADE_FROM s shows something"

for t in 0 10 20 30 40 50 60 70 80 90; do
    read -r _ top lit < <(brightness "$WORK/still-$t.png")
    ((lit >= MIN_LIT)) || fail "the still at $t s is black ($lit lit pixels, brightest $top)"
done
pass "the stills at every tenth second show something"

# The fade: the last frame is far darker than the last one before the fade.
before=$(awk -v n="frame-$(printf %06d $(((FADE_FROM - 1) * FPS))).png" '$1 == n { print $2 }' <<<"$figures")
last=$(awk 'END { print $2 }' <<<"$figures")
((last * 4 < before)) || fail "no fade to black: brightest value $last at the end, $before before the fade"
pass "the picture fades out (brightest value $before before the fade, $last at the end)"
