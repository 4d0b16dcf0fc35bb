#!/usr/bin/env bash
# Takes the README's still of the author preview, docs/preview.png: the shipped show held at 57 s with a loop from
# 48 to 64 s and bars and beats of its own tempo, in a 960x720 window on a virtual X display, the mouse over
# the scene "5 map" on the timeline strip.
#   tools/show/render_preview_still.sh     (after a build: needs bin/lumaret-preview, Xvfb, xdotool, ImageMagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ -z "${PREVIEW_STILL_IN_XVFB:-}" ]]; then
    PREVIEW_STILL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
"$root/bin/lumaret-preview" "$root/bin" --loop 48 64 >/dev/null &
preview=$!
trap 'kill $preview 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --name '^lumaret-preview$' | head -n 1)
xdotool windowfocus --sync "$window"
# Held, back to the start, three scene starts on (32 s), then 25 seconds on: 57 s.
keys=(space Home Next Next Next)
for ((i = 0; i < 25; ++i)); do keys+=(Right); done
xdotool key --delay 100 "${keys[@]}"
sleep 2
# The second row of scenes on the strip (under its line of text, the ruler and the first row), at 50 s.
xdotool mousemove --window "$window" 490 642
sleep 1
import -window "$window" "$root/docs/preview.png"
xdotool key q
wait $preview
echo "wrote $root/docs/preview.png"
