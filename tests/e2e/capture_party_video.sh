#!/usr/bin/env bash
# lumaret-capture's encoding options, read back from the file by ffprobe and ffmpeg: two seconds of the shipped
# show as a party asks for its video (1920x1080, 30 fps, H.264 Main at level 4.1, two passes at 8 Mbit/s, BT.709,
# AAC stereo at 48 kHz and 192 kbit/s), with bars of a colour of their own: the stream's profile, level, size,
# rate, frame count and colour tags, x264's record of its rate control (two passes, the rate, the level's peak
# and buffer), the sound's codec, rate, channels and bit rate, the bars' colour as a player decodes it with the
# tagged matrix (and not with BT.601's), and the picture between them, as a still of the same time shows it.
source "$(dirname "$0")/lib/capture.sh"
capture_begin "$@"
command -v ffprobe >/dev/null || fail "ffprobe is needed (Debian package ffmpeg)"
pixels() { python3 "$CAPTURE_LIB/pixels.py" "$@"; }
stat_of() { sed -n "s/^$1=//p"; }

video=$WORK/party.mp4
# 56 to 58 s at 30 fps: 61 frames, the first at 56.000 s, where the still is taken too.
(cd "$BIN" && exec timeout 400 ./lumaret-capture --size 1920x1080 --fps 30 --from 56 --to 58 --bars 3060c0 \
    --video "$video" --bitrate 8M --two-pass --profile main --level 4.1 --still 56 "$WORK/still.png" \
    >"$WORK/out.txt" 2>"$WORK/err.txt")
status=$?
[[ $status == 0 ]] || fail "party video: exit status $status: $(tail -n 5 "$WORK/err.txt")"
grep -q "^lumaret-capture: pass 1 of 2" "$WORK/err.txt" && grep -q "^lumaret-capture: pass 2 of 2" "$WORK/err.txt" ||
    fail "party video: the passes were not told: $(cat "$WORK/err.txt")"
grep -q "^wrote $video: 61 frames, 2.03 s, 1920x1080 at 30 fps, in " "$WORK/err.txt" ||
    fail "party video: no summary line: $(cat "$WORK/err.txt")"
[[ -z $(find "$WORK" -name '*.partial-*') ]] || fail "party video: a partial file was left"

probe() {  # stream selector, entries: key=value lines
    ffprobe -v error -select_streams "$1" -count_frames -of default=noprint_wrappers=1 -show_entries "stream=$2" "$video"
}
video_stream=$(probe v:0 codec_name,profile,level,width,height,r_frame_rate,pix_fmt,color_space,color_transfer,color_primaries,color_range,nb_read_frames,bit_rate | sort | paste -sd ' ')
expected="bit_rate=* codec_name=h264 color_primaries=bt709 color_range=tv color_space=bt709 color_transfer=bt709 height=1080 level=41 nb_read_frames=61 pix_fmt=yuv420p profile=Main r_frame_rate=30/1 width=1920"
# shellcheck disable=SC2053
[[ $video_stream == $expected ]] || fail "video stream: $video_stream; expected $expected"
rate=$(sed -n 's/.*bit_rate=\([0-9]*\).*/\1/p' <<<"$video_stream")
((rate >= 6000000 && rate <= 10000000)) || fail "video stream: $rate bits a second, not about 8 Mbit/s"
pass "video stream: H.264 Main at level 4.1, 1920x1080 at 30 fps, 61 frames, BT.709 tags, $((rate / 1000)) kbit/s"

# x264 writes its settings into the stream: two passes to 8000 kbit/s, held to level 4.1's 50000 and 62500.
settings=$(strings -n 20 "$video" | grep -m 1 "x264 - core")
for needed in "rc=2pass" "bitrate=8000" "vbv_maxrate=50000" "vbv_bufsize=62500"; do
    [[ " $settings " == *" $needed "* ]] || fail "x264's settings lack $needed: $settings"
done
pass "x264's settings: rc=2pass bitrate=8000 vbv_maxrate=50000 vbv_bufsize=62500"

audio_stream=$(probe a:0 codec_name,sample_rate,channels,channel_layout,bit_rate | sort | paste -sd ' ')
[[ $audio_stream == "bit_rate="*" channel_layout=stereo channels=2 codec_name=aac sample_rate=48000" ]] ||
    fail "audio stream: $audio_stream"
audio_rate=$(sed -n 's/^bit_rate=\([0-9]*\).*/\1/p' <<<"$audio_stream")
((audio_rate >= 160000 && audio_rate <= 224000)) || fail "audio stream: $audio_rate bits a second, not about 192 kbit/s"
pass "audio stream: AAC stereo at 48 kHz, $((audio_rate / 1000)) kbit/s"

# The first frame, decoded as a player that reads the tags would, and as one that assumed BT.601.
decode() {  # matrix, output PNG
    ffmpeg -v error -y -i "$video" -frames:v 1 -vf "scale=in_color_matrix=$1:in_range=tv,format=rgb24" "$2" ||
        fail "could not decode the first frame"
}
decode bt709 "$WORK/first.png"
decode bt601 "$WORK/first-601.png"
# mean_r mean_g mean_b of the left bar (inside its edge, clear of the chroma blocks that straddle it).
bar_means() { pixels "$1" 8 8 220 1064 | awk -F= '/^mean_[rgb]=/ { printf "%s ", $2 }'; }
read -r r g b <<<"$(bar_means "$WORK/first.png")"
awk -v r="$r" -v g="$g" -v b="$b" 'function off(v, want) { return v > want ? v - want : want - v }
    BEGIN { exit !(off(r, 48) <= 3 && off(g, 96) <= 3 && off(b, 192) <= 3) }' ||
    fail "the bars decode as $r $g $b with BT.709, not 48 96 192 (3060c0)"
read -r r6 g6 b6 <<<"$(bar_means "$WORK/first-601.png")"
awk -v r="$r6" -v g="$g6" -v b="$b6" 'function off(v, want) { return v > want ? v - want : want - v }
    BEGIN { exit !(off(r, 48) + off(g, 96) + off(b, 192) > 8) }' ||
    fail "the bars decode as $r6 $g6 $b6 with BT.601 too: the matrix is not what tells them apart"
pass "the bars: $r $g $b through BT.709 (asked: 48 96 192), $r6 $g6 $b6 had a player assumed BT.601"

# Between the bars, the picture of the still at the same time, within what the encoding loses.
difference=$(compare -metric MAE "$WORK/still.png" "$WORK/first.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.02) }' ||
    fail "the first frame differs from the still at 56 s by $difference of full scale"
pass "the first frame matches the still at 56 s (mean absolute difference $difference of full scale)"
