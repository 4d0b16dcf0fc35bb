#!/usr/bin/env bash
# lumaret-preview at --start, then its keys: Space holds the picture, Home goes to the start, Right a second on,
# Page Down to the next scene start, Shift+Left a frame back; Escape ends it with status 0. The colour of the
# show's "HH" tells where the preview stands: red 0-1 s, green 1-2 s, blue from 2 s on (for half a minute, so
# that the start's check holds however long a busy machine takes to hand the preview its first key).
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/preview.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
export SDL_AUDIODRIVER=dummy  # the music plays, seeks and pauses on SDL's dummy device

dir="$WORK/keys"
write_preview_show "$dir" 0:1:red 1:1:green 2:30:blue
start_preview "$dir" --start 2.2
# Held at once: the key waits in the queue until the preview's loop runs, at 2.2 s or a little later.
preview_keys space
expect_hh_colour "$dir/shot.png" blue 30 "--start 2.2, then Space"

preview_keys Home
expect_hh_colour "$dir/shot.png" red 10 "Home: 0 s"
sleep 1.2
expect_hh_colour "$dir/shot.png" red 1 "held 1.2 s later"
preview_keys Right
expect_hh_colour "$dir/shot.png" green 10 "Right: a second on, 1 s"
preview_keys Next
expect_hh_colour "$dir/shot.png" blue 10 "Page Down: the next scene start, 2 s"
preview_keys shift+Left
expect_hh_colour "$dir/shot.png" green 10 "Shift+Left: a frame back, 1.983 s"

grep -qF "lumaret-preview: loaded in" "$dir/out.txt" || fail "the load was not logged"
quit_preview_with_escape "$dir"
