# Steps shared by the author preview's end-to-end tests (tests/e2e/preview_*.sh), on top of common.sh: a show
# of scenes that each draw "HH" in their own colour, the preview started on it, and the colour its picture shows.

# Writes a show at $1 whose scenes each draw a big "HH" in the middle of the stage (as write_show_data draws it) in
# their own colour, with 8 seconds of a quiet tone as the music. The scenes follow as START:LENGTH:COLOUR words
# ($2..., default: one second each of red, green, blue and red again, 0 to 4 s).
write_preview_show() {
    local dir=$1
    shift
    local scenes_given=("$@")
    ((${#scenes_given[@]})) || scenes_given=(0:1:red 1:1:green 2:1:blue 3:1:red)
    write_show_data "$dir" 1 audio/music.wav
    write_wav "$dir/data/audio/music.wav" 8
    local scenes="" word start length colour
    for word in "${scenes_given[@]}"; do
        IFS=: read -r start length colour <<<"$word"
        scenes+="  <scene name=\"$colour $start\" startTime=\"$start\" length=\"$length\">
    <object type=\"text\" startTime=\"0\" endTime=\"$length\" text=\"HH\" posX=\"480\" posY=\"360\" size=\"15\" colour=\"$colour\" align=\"middleMiddle\"/>
  </scene>
"
    done
    cat > "$dir/data/config.xml" <<XML
<scenes>
$scenes</scenes>
<appSettings>
  <misc audioFilename="audio/music.wav" backgroundBrightness="0" backgroundNoiseBrightness="0" borderBrightness="0.1"/>
</appSettings>
XML
}

# Starts lumaret-preview on the show $1 with the arguments that follow (output to $1/out.txt and $1/err.txt),
# waits for its window and gives it the keyboard. Sets LUMARET_PID, PREVIEW_WINDOW and WIN_X, WIN_Y, WIN_W, WIN_H.
start_preview() {
    local dir=$1
    shift
    "$BIN/lumaret-preview" "$dir" "$@" >"$dir/out.txt" 2>"$dir/err.txt" &
    LUMARET_PID=$!
    PREVIEW_WINDOW=$(timeout 30 xdotool search --sync --name '^lumaret-preview$' 2>/dev/null | head -n 1)
    [[ -n "$PREVIEW_WINDOW" ]] || fail "the preview's window did not appear"
    focus_window "$PREVIEW_WINDOW"
    window_geometry "$PREVIEW_WINDOW"
}

# The colour of "HH" in a screenshot $1 of the preview's window: red, green, blue, or none.
hh_colour() {
    local stats
    stats=$(region_stats "$1" $((WIN_X + 280)) $((WIN_Y + 250)) 400 220)
    for c in red green blue; do
        if (($(stat_of "$c" <<<"$stats") >= 200)); then
            echo "$c"
            return
        fi
    done
    echo none
}

# Whether "HH" shows colour $2 in screenshot $1 (wait_for_screen's test).
hh_colour_is() {
    SEEN=$(hh_colour "$1")
    [[ $SEEN == "$2" ]]
}

# Takes screenshots into $1 until "HH" shows colour $2, for at most $3 seconds; fails naming the case $4.
expect_hh_colour() {
    wait_for_screen "$1" "$3" hh_colour_is "$2" || fail "$4: \"HH\" is $SEEN, expected $2"
    pass "$4: $2"
}

# Sends the keys $@ to the preview's window, which has the keyboard focus.
preview_keys() {
    xdotool key "$@"
}

# Ends the preview with Escape and checks that it ended with status 0 through the exit routine.
quit_preview_with_escape() {
    preview_keys Escape
    wait_exit "$LUMARET_PID" 20
    [[ $EXIT_STATUS == 0 ]] || fail "Escape: exit status $EXIT_STATUS, expected 0"
    grep -qF "OF app is being terminated!" "$1/out.txt" || fail "Escape did not go through the exit routine"
    pass "Escape ends the preview with status 0"
}
