#!/usr/bin/env bash
# Renders the stills of the show in docs/stills/ with the capture tool (960x720, as the production shows them in
# a 960x720 window), and one at 1440x1080, the stage drawn at a 1080p screen's own pixels.
#   tools/show/render_stills.sh          (after a build: needs bin/lumaret-capture)
# The run draws one frame a second on its way to each still (--fps 1), which keeps it short; what a still
# shows depends only on its time, except for the camera's shake, which is random.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/docs/stills"
mkdir -p "$out"
stills=(
    4 logo
    13 title
    25 invitation
    45 world
    57 europe
    70 accent
    87 greetings
    93 credits
)
arguments=()
for ((i = 0; i < ${#stills[@]}; i += 2)); do
    arguments+=(--still "${stills[i]}" "$out/${stills[i + 1]}.png")
done
cd "$root/bin"
./lumaret-capture --fps 1 "${arguments[@]}"
./lumaret-capture --fps 1 --size 1440x1080 --still 57 "$out/europe-1440x1080.png"
echo "wrote $((${#stills[@]} / 2 + 1)) stills to $out"
