#!/usr/bin/env bash
# The desktop window steps each frame as update, then draw: the picture shows the clock as read in its own frame,
# not the reading taken before the previous frame's sleep, which would put the picture a whole frame behind the
# music (lib/frame_order.sh says how it is judged).
# Usage: bash window_frame_order.sh <bin folder> <window_frame_probe>
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/frame_order.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
PROBE=${2:?usage: $0 <bin folder> <window_frame_probe>}
[[ -x $PROBE ]] || fail "no probe program at $PROBE"
expect_frame_order "$PROBE"
