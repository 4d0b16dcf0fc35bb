#!/usr/bin/env bash
# Broken data folders through the capture tool: random bytes, empty files, missing files, hostile numbers in every
# numeric attribute, zero and negative lengths, times and scales, a 200,000-byte text, tens of thousands of bad
# tags, one image named by tens of thousands of tags, nesting past the XML limit, devices and pipes named as
# content, a file past the size limit, and music whose header overstates its length. Each run renders the frames
# at 0, 0.5 and 1 s and must end by itself within its time bound with status 0, having drawn the frame at 1 s
# (outcome 0) or having ended before it, as the tool tells (outcome 1); a folder that holds no show is refused
# with status 2 (outcome 2), and one whose shaders do not load with status 1, before anything is drawn (outcome 3).
# Each prints the warnings that its content calls for, and no sanitizer report (the CI also runs this against the
# sanitizer build's capture tool). Videos with a pipe or a file that is not audio as
# their music, and video names that ffmpeg would take for an option or a protocol, must be encoded all the same.
#   bash hostile_content.sh <folder holding lumaret-capture>
set -uo pipefail

BIN=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
CAPTURE=$BIN/lumaret-capture
[[ -x $CAPTURE ]] || { echo "FAIL: no lumaret-capture in $BIN"; exit 1; }
# Fonts and shaders come from the shipped data folder, beside the programs or in the source tree.
SHIPPED=$BIN/data
[[ -d $SHIPPED/shaders ]] || SHIPPED=$(cd "$(dirname "$0")/../../bin/data" && pwd)
WORK=$(mktemp -d /tmp/lumaret-hostile.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
# The tool runs as a copy placed away from any show: beside its own file it would find the shipped one, and a
# case without a show would not be refused.
mkdir -p "$WORK/programs"
cp "$CAPTURE" "$WORK/programs/lumaret-capture" || { echo "FAIL: could not copy $CAPTURE"; exit 1; }
CAPTURE=$WORK/programs/lumaret-capture
# Seconds one run may take; generous, because the sanitizer build is several times slower.
TIME_BOUND=${LUMARET_HOSTILE_TIME_BOUND:-120}
FAILURES=0

note_failure() {
    echo "FAIL: $*"
    FAILURES=$((FAILURES + 1))
}

# A data folder with the shipped shaders and font and a tiny image, for cases that break only some files.
sound_folder() {
    local dir=$1
    mkdir -p "$dir/data/images"
    cp -r "$SHIPPED/shaders" "$SHIPPED/fonts" "$dir/data/"
    printf 'bs(0,0,0)\nbs(10,0,0)\nbs(10,10,0)\n\nend\n' > "$dir/data/images/tiny.vec"
}

# The hostile numbers in every numeric attribute: one scene has the number in its own times and in every
# attribute of its objects, one plays from 0 to 10 s with the number in everything but the objects' times.
write_numbers_config() {
    python3 - "$1" "$2" <<'PY'
import sys
path, n = sys.argv[1], sys.argv[2]
objects = {
    "shake": ["shakeStrength"], "camera": ["posX", "posY", "zoom"], "text": ["posX", "posY", "size", "speedMod"],
    "image": ["posX", "posY", "scaleX", "scaleY"],
    "scalingImage": ["posX", "posY", "startScaleX", "startScaleY", "endScaleX", "endScaleY", "scaleTime"],
    "launch": ["flightTime", "size", "arcPeakOffsetX", "arcPeakOffsetY"],
    "vesmarLogo": ["posX", "posY", "scaleX", "scaleY", "activeLength"], "fade": ["startFade", "endFade"],
}
extra = {"text": 'text="HELLO|WORLD" writer="human"', "image": 'image="tiny" baseMarker="a"',
         "scalingImage": 'image="tiny" baseMarker="b"', "launch": 'startMarker="a" endMarker="b" style="crazy"'}
out = [f'<images><image name="tiny" filename="images/tiny.vec" posX="{n}" posY="{n}" scaleX="{n}" scaleY="{n}"/>'
       f'<image name="logoElement" filename="images/tiny.vec" scaleX="{n}"/></images>',
       f'<markers><marker name="a" posX="{n}" posY="{n}"/><marker name="b" posX="{n}" posY="1"/></markers>', '<scenes>']
for timed in (True, False):
    times = f'startTime="{n}" length="{n}" actionLength="{n}"' if timed else 'startTime="0" length="10" actionLength="20"'
    out.append(f'<scene {times}>')
    for kind, names in objects.items():
        attrs = [f'{a}="{n}"' for a in names] + ([f'startTime="{n}" endTime="{n}"'] if timed else [])
        out.append(f'  <object type="{kind}" ' + " ".join(attrs) + (" " + extra[kind] if kind in extra else "") + "/>")
    out.append('</scene>')
out.append('</scenes>')
out.append(f'<appSettings><misc audioFilename="audio/none.mp3" backgroundBrightness="{n}" backgroundNoiseBrightness="{n}" '
           f'borderBrightness="{n}"/><shaderCombineSettings cleanStrength="{n}" cleanSaturation="{n}" '
           f'blurStrength="{n}" blurSaturation="{n}"/></appSettings>')
open(path, "w").write("\n".join(out) + "\n")
PY
}

# Runs the capture tool in $dir for the frames at 0, 0.5 and 1 s and checks the outcome (0: the frame at 1 s
# was drawn; 1: the script ended before it; 2: the folder was refused; 3: its shaders were), time and sanitizer
# silence. Remaining
# arguments are "out:TEXT" / "err:TEXT" (a line the run must print on standard output / error) and
# "count:N:TEXT" (standard output holds exactly N lines with TEXT).
run_case() {
    local name=$1 dir=$2 expected_outcome=$3
    shift 3
    local started status elapsed outcome
    started=$(date +%s.%N)
    (cd "$dir" && { [[ -z ${MEMORY_LIMIT_KB:-} ]] || ulimit -v "$MEMORY_LIMIT_KB"; } &&
        exec timeout -s KILL "$TIME_BOUND" "$CAPTURE" --size 96x72 --fps 2 --to 1 --frames "$dir/frames" \
        >"$dir/out.txt" 2>"$dir/err.txt")
    status=$?
    elapsed=$(awk -v t0="$started" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.1f", t1 - t0 }')
    if [[ $status == 137 ]]; then
        note_failure "$name: still running after ${TIME_BOUND} s"
        return
    fi
    if grep -qE "runtime error:|AddressSanitizer|LeakSanitizer" "$dir/err.txt"; then
        note_failure "$name: sanitizer report"
        grep -m 5 -E -A 8 "runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer" "$dir/err.txt"
        return
    fi
    case $status in
        0) if [[ -s $dir/frames/frame-000002.png ]]; then outcome=0; else outcome=1; fi ;;
        2) outcome=2 ;;
        1) if grep -qF "the show's shaders do not load" "$dir/err.txt"; then outcome=3; else outcome=failed; fi ;;
        *) note_failure "$name: exit status $status"
           tail -n 15 "$dir/err.txt"
           return ;;
    esac
    if [[ $outcome != "$expected_outcome" ]]; then
        note_failure "$name: outcome $outcome (status $status), expected $expected_outcome"
        tail -n 15 "$dir/err.txt"
        return
    fi
    if [[ $outcome == 1 ]] && ! grep -qF "is past the end: the show" "$dir/err.txt"; then
        note_failure "$name: the run ended before 1 s without saying why"
        return
    fi
    if [[ $outcome == 2 ]] && ! grep -qF "lumaret-capture: no data/config.xml in " "$dir/err.txt"; then
        note_failure "$name: refused without saying why"
        return
    fi
    check_lines "$name" "$dir" "$@" || return
    echo "ok: $name: outcome $outcome in ${elapsed} s"
}

# The "out:", "err:" and "count:" checks of run_case on $dir's out.txt and err.txt; false after a failure.
check_lines() {
    local name=$1 dir=$2
    shift 2
    local check stream text n found
    for check in "$@"; do
        case $check in
            out:*) grep -qF -- "${check#out:}" "$dir/out.txt" || { note_failure "$name: no \"${check#out:}\" on standard output"; return 1; } ;;
            err:*) grep -qF -- "${check#err:}" "$dir/err.txt" || { note_failure "$name: no \"${check#err:}\" on standard error"; return 1; } ;;
            count:*)
                stream=${check#count:}
                n=${stream%%:*}
                text=${stream#*:}
                found=$(grep -cF -- "$text" "$dir/out.txt")
                [[ $found == "$n" ]] || { note_failure "$name: $found lines with \"$text\", expected $n"; return 1; } ;;
        esac
    done
}

# Encodes the first second of $dir's show as the video $2 (a name relative to $dir) and checks that it ends with
# status 0 within its time bound, leaves a video with a picture stream and no partial file, and prints the
# lines of the remaining arguments (as run_case). "silent" as the first of them: the video must have no sound.
video_case() {
    local name=$1 dir=$2 video=$3
    shift 3
    local silent=
    [[ ${1:-} == silent ]] && { silent=1; shift; }
    local started status elapsed
    started=$(date +%s.%N)
    (cd "$dir" && exec timeout -s KILL "$TIME_BOUND" "$CAPTURE" --size 96x72 --fps 10 --to 1 --video "$video" \
        >"$dir/out.txt" 2>"$dir/err.txt")
    status=$?
    elapsed=$(awk -v t0="$started" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.1f", t1 - t0 }')
    if [[ $status != 0 ]]; then
        note_failure "$name: exit status $status$([[ $status == 137 ]] && echo " (still running after ${TIME_BOUND} s)")"
        tail -n 15 "$dir/err.txt"
        return
    fi
    if grep -qE "runtime error:|AddressSanitizer|LeakSanitizer" "$dir/err.txt"; then
        note_failure "$name: sanitizer report"
        return
    fi
    local streams
    streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "file:$dir/$video" 2>&1 | tr '\n' ' ')
    [[ $streams == *video* ]] || { note_failure "$name: no video in $video ($streams)"; return; }
    [[ -n $silent && $streams == *audio* ]] && { note_failure "$name: $video has sound"; return; }
    [[ -z $(find "$dir" -name '*.partial-*') ]] || { note_failure "$name: a partial file was left"; return; }
    check_lines "$name" "$dir" "$@" || return
    echo "ok: $name: $video encoded in ${elapsed} s"
}

case_dir() {
    local dir=$WORK/$1
    mkdir -p "$dir"
    echo "$dir"
}

# 1. Nothing at all: no data folder. The tool says where to run from.
dir=$(case_dir missing)
run_case missing "$dir" 2

# 2. Every file present and empty.
dir=$(case_dir empty)
mkdir -p "$dir/data/fonts" "$dir/data/shaders" "$dir/data/audio" "$dir/data/images"
for file in config.xml fonts/font.vec audio/music.mp3 images/world.vec \
    shaders/{dashed_line.vert,dashed_line.frag,post.vert,post_add_noise.frag,post_vertical_blur.frag,post_horizontal_blur.frag,post_combine.frag}; do
    : > "$dir/data/$file"
done
run_case empty "$dir" 3 "err:Could not load shader of type GL_VERTEX_SHADER from file shaders/post.vert" \
    "err:lumaret-capture: data/shaders/post.vert: could not be read"

# 3. Random bytes in every file, the configuration included.
write_random() { python3 -c "import random,sys; r=random.Random(sys.argv[2]); open(sys.argv[1],'wb').write(bytes(r.getrandbits(8) for _ in range(int(sys.argv[3]))))" "$@"; }
dir=$(case_dir random)
mkdir -p "$dir/data/fonts" "$dir/data/shaders" "$dir/data/audio" "$dir/data/images"
for file in config.xml fonts/font.vec audio/music.mp3 images/world.vec \
    shaders/{dashed_line.vert,dashed_line.frag,post.vert,post_add_noise.frag,post_vertical_blur.frag,post_horizontal_blur.frag,post_combine.frag}; do
    write_random "$dir/data/$file" "$file" 20000
done
run_case random "$dir" 3 "err:failed to compile"

# 3b. The same with the shipped shaders: the script cannot be read, so the show ends at once.
cp -r "$SHIPPED/shaders/." "$dir/data/shaders/"
rm -rf "$dir/frames"
run_case random_script "$dir" 1 "out:ofxXmlSettings: could not read 'data/config.xml'"

# 4. Random bytes in the font, the images and the music under a script that plays: the show runs with what it can
#    make of them.
dir=$(case_dir random_under_script)
mkdir -p "$dir/data/fonts" "$dir/data/audio" "$dir/data/images"
cp -r "$SHIPPED/shaders" "$dir/data/"
for file in fonts/font.vec audio/music.mp3 images/world.vec; do
    write_random "$dir/data/$file" "$file-2" 20000
done
cat > "$dir/data/config.xml" <<'XML'
<images><image name="world" filename="images/world.vec"/><image name="logoElement" filename="images/world.vec"/></images>
<markers><marker name="a" posX="100" posY="100"/><marker name="b" posX="800" posY="600"/></markers>
<scenes><scene startTime="0" length="5">
  <object type="text" text="RANDOM FONT" writer="computer"/><object type="image" image="world" baseMarker="a"/>
  <object type="launch" startMarker="a" endMarker="b" flightTime="1"/><object type="vesmarLogo"/>
</scene></scenes>
XML
run_case random_under_script "$dir" 0 "err:Could not load sound file"

# 5. The hostile numbers, one folder each, in every numeric attribute of the configuration, the font and an image.
for number in nan inf -1e300 99999999999999999999; do
    name=numbers_${number//[^a-z0-9]/_}
    dir=$(case_dir "$name")
    sound_folder "$dir"
    write_numbers_config "$dir/data/config.xml" "$number"
    printf 'size,%s,%s\nspacing,%s,%s\nH,%s,%s,5,5\nE,0,0,%s,%s\n\n' "$number" "$number" "$number" "$number" \
        "$number" "$number" "$number" "$number" > "$dir/data/fonts/font.vec"
    printf 'bs(%s,%s,0)\nbc(%s,%s,%s,%s,%s,%s,0)\nbs(1,1,0)\n\nend\n' "$number" "$number" "$number" "$number" \
        "$number" "$number" "$number" "$number" > "$dir/data/images/tiny.vec"
    run_case "$name" "$dir" 0 "out:Loading settings.."
done

# 6. Zero and negative lengths, times and scales.
dir=$(case_dir zero_and_negative)
sound_folder "$dir"
cat > "$dir/data/config.xml" <<'XML'
<images><image name="tiny" filename="images/tiny.vec" scaleX="0" scaleY="-2"/><image name="logoElement" filename="images/tiny.vec" scaleX="-1"/></images>
<markers><marker name="a" posX="-100" posY="-0"/><marker name="b" posX="0" posY="-720"/></markers>
<scenes>
  <scene startTime="0" length="0"><object type="text" text="ZERO"/></scene>
  <scene startTime="0" length="-5"><object type="fade"/></scene>
  <scene startTime="0" length="5" actionLength="0"><object type="shake" shakeStrength="-3"/><object type="camera" zoom="-1"/></scene>
  <scene startTime="-10" length="20" actionLength="-20">
    <object type="text" text="BACKWARDS" startTime="5" endTime="-5"/>
    <object type="camera" zoom="0" startTime="-100" endTime="100"/>
    <object type="text" text="~~~SLOW" size="0" speedMod="0" writer="human" startTime="-100" endTime="100"/>
    <object type="text" text="NEGATIVE" size="-1" speedMod="-1" writer="computer" align="bottomRight" startTime="-100" endTime="100"/>
  </scene>
  <scene startTime="0" length="10">
    <object type="image" image="tiny" baseMarker="a" scaleX="0" scaleY="-0"/>
    <object type="scalingImage" image="tiny" baseMarker="b" scaleTime="0" startScaleX="-1" endScaleX="0"/>
    <object type="scalingImage" image="tiny" scaleTime="-1"/>
    <object type="launch" startMarker="a" endMarker="b" flightTime="0" size="0"/>
    <object type="launch" startMarker="b" endMarker="a" flightTime="-2" size="-1" style="crazy"/>
    <object type="vesmarLogo" activeLength="-5" scaleX="0" scaleY="-1"/>
    <object type="fade" startTime="0.5" endTime="0.5" startFade="0" endFade="-1"/>
  </scene>
</scenes>
<appSettings><misc borderBrightness="-1" backgroundBrightness="0"/><shaderCombineSettings blurStrength="-2"/></appSettings>
XML
printf 'size,0,-10\nspacing,-5,0\nA,0,0,1,1\n\n' > "$dir/data/fonts/font.vec"
run_case zero_and_negative "$dir" 0 "out:Loading settings.."

# 7. A text of 200,000 bytes, shown at once, typed, and broken into lines.
dir=$(case_dir long_text)
sound_folder "$dir"
python3 - "$dir/data/config.xml" <<'PY'
import sys
text = ("THE QUICK BROWN FOX " * 10000)[:200000]
lines = ("LINE|" * 40000)[:200000]
with open(sys.argv[1], "w") as f:
    f.write('<scenes><scene startTime="0" length="5">\n')
    f.write(f'<object type="text" text="{text}" size="0.1"/>\n')
    f.write(f'<object type="text" text="~~~{text}" writer="computer" speedMod="1e30" align="middleMiddle"/>\n')
    f.write(f'<object type="text" text="{lines}" writer="flash" align="bottomRight"/>\n')
    f.write('</scene></scenes>\n')
PY
run_case long_text "$dir" 0 "out:Loading settings.."

# 8. Tens of thousands of bad tags: each is reported once and the show goes on.
dir=$(case_dir many_bad_tags)
sound_folder "$dir"
python3 - "$dir/data/config.xml" <<'PY'
import sys
n = 30000
with open(sys.argv[1], "w") as f:
    f.write("<images>" + "".join(f'<image filename="f{i}.vec"/>' for i in range(n)) + "</images>\n")
    f.write("<markers>" + '<marker name="same"/>' * n + "</markers>\n")
    f.write('<scenes><scene startTime="0" length="5">' + "".join(f'<object type="bogus{i}"/>' for i in range(n)) +
            '<object type="text" text="STILL HERE"/></scene>' + '<scene startTime="1e9"><object type="nothing"/></scene>' * n +
            "</scenes>\n")
PY
run_case many_bad_tags "$dir" 0 "count:30000:Couldn't load image 'f" "count:29999:Duplicate marker ('same') ignored" \
    "count:60000:Unknown scene object '" "out:Unknown scene object 'bogus29999', ignoring"

# 9. One image named by 50,000 tags: the image data read in all is bounded, the tags past it are reported.
dir=$(case_dir one_image_many_times)
sound_folder "$dir"
cp "$SHIPPED/images/world.vec" "$dir/data/images/world.vec"
python3 - "$dir/data/config.xml" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("<images>" + '<image name="world" filename="images/world.vec"/>' * 50000 + "</images>\n")
    f.write('<scenes><scene length="5"><object type="image" image="world"/></scene></scenes>\n')
PY
run_case one_image_many_times "$dir" 0 "out:ImageLibrary: image files past 32 MiB in all, 'images/world.vec' not read"

# 10. Nesting far past the XML library's limit.
dir=$(case_dir deep_nesting)
sound_folder "$dir"
python3 -c "import sys; open(sys.argv[1],'w').write('<a>'*300000 + '<scenes><scene/></scenes>' + '</a>'*300000)" "$dir/data/config.xml"
run_case deep_nesting "$dir" 1 "out:ofxXmlSettings: could not read 'data/config.xml'"

# 11. Devices and pipes named as content: the configuration is a pipe; then the font, the music and a shader are
#     pipes, another shader and an image are /dev/zero.
dir=$(case_dir pipe_config)
sound_folder "$dir"
mkfifo "$dir/data/config.xml"
run_case pipe_config "$dir" 2

dir=$(case_dir devices)
sound_folder "$dir"
rm "$dir/data/fonts/font.vec"
mkfifo "$dir/data/fonts/font.vec"
mkdir -p "$dir/data/audio"
mkfifo "$dir/data/audio/pipe.mp3"
rm "$dir/data/shaders/post.vert" "$dir/data/shaders/post_combine.frag"
mkfifo "$dir/data/shaders/post.vert"
ln -s /dev/zero "$dir/data/shaders/post_combine.frag"
cat > "$dir/data/config.xml" <<'XML'
<images><image name="zero" filename="/dev/zero"/><image name="folder" filename="images"/></images>
<scenes><scene startTime="0" length="5"><object type="image" image="zero"/><object type="text" text="PIPES"/></scene></scenes>
<appSettings><misc audioFilename="audio/pipe.mp3"/></appSettings>
XML
run_case devices "$dir" 3 "err:Could not load shader of type GL_VERTEX_SHADER from file shaders/post.vert" \
    "err:Could not load shader of type GL_FRAGMENT_SHADER from file shaders/post_combine.frag"
# The same with the shipped shaders: the show runs with what it can make of the rest.
rm "$dir/data/shaders/post.vert" "$dir/data/shaders/post_combine.frag"
cp "$SHIPPED/shaders/post.vert" "$SHIPPED/shaders/post_combine.frag" "$dir/data/shaders/"
rm -rf "$dir/frames"
run_case devices_content "$dir" 0 "err:Could not load sound file"

# 12. A configuration past the size limit (a sparse file: no disk space used).
dir=$(case_dir oversized)
sound_folder "$dir"
printf '<scenes><scene length="5"><object type="text" text="BIG"/></scene></scenes>' > "$dir/data/config.xml"
truncate -s 17M "$dir/data/config.xml"
run_case oversized "$dir" 1 "out:ofBuffer: 'data/config.xml' is larger than 16 MiB, not read"

# 13. Music whose header claims 0x7FFF0000 samples for a file of 800: the decoder sets aside no more than its
#     limit, so the set-up does not run out of memory and the show plays.
dir=$(case_dir overstated_music)
sound_folder "$dir"
mkdir -p "$dir/data/audio"
cp "$(dirname "$0")/../data/hostile/sound/overstated_length.flac" "$dir/data/audio/music.flac"
cat > "$dir/data/config.xml" <<'XML'
<scenes><scene startTime="0" length="5"><object type="text" text="LOUD"/></scene></scenes>
<appSettings><misc audioFilename="audio/music.flac"/></appSettings>
XML
# Under a memory limit of a show machine's size; the sanitizer build maps terabytes of shadow memory and cannot
# run under one.
limit=
# grep reads the whole list: an early exit would end nm with SIGPIPE, which pipefail takes for "no symbol".
asan_symbols=$(nm -D "$CAPTURE" 2>/dev/null | grep -c " __asan_" || true)
[[ ${asan_symbols:-0} -gt 0 ]] || limit=$((8 * 1024 * 1024))
MEMORY_LIMIT_KB=$limit run_case overstated_music "$dir" 0 "out:Loading settings.."
! grep -qF "Could not load sound file" "$dir/err.txt" || note_failure "overstated_music: the music did not load"

# 14. Videos: music that is a pipe (it would block ffmpeg, and the tool with it, for ever) and music that is not
#     audio give a video without sound and a warning; names that ffmpeg would read as an option ("-x.mp4") or
#     a protocol ("a:b.mp4") are written as the files they name.
if command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null; then
    dir=$(case_dir fifo_music_video)
    sound_folder "$dir"
    mkdir -p "$dir/data/audio"
    mkfifo "$dir/data/audio/pipe.mp3"
    printf '<scenes><scene length="2"><object type="text" text="PIPE"/></scene></scenes>\n<appSettings><misc audioFilename="audio/pipe.mp3"/></appSettings>\n' > "$dir/data/config.xml"
    video_case fifo_music_video "$dir" v.mp4 silent "err:the music file data/audio/pipe.mp3 is not a regular file; the video has no sound"

    dir=$(case_dir not_audio_video)
    sound_folder "$dir"
    mkdir -p "$dir/data/audio"
    write_random "$dir/data/audio/noise.mp3" noise 20000
    printf '<scenes><scene length="2"><object type="text" text="NOISE"/></scene></scenes>\n<appSettings><misc audioFilename="audio/noise.mp3"/></appSettings>\n' > "$dir/data/config.xml"
    video_case not_audio_video "$dir" v.mp4 silent "err:the music file data/audio/noise.mp3 could not be loaded as music; the video has no sound"

    for video in -x.mp4 a:b.mp4; do
        dir=$(case_dir "name_${video//[^a-z]/_}")
        sound_folder "$dir"
        printf '<scenes><scene length="2"><object type="text" text="NAME"/></scene></scenes>\n' > "$dir/data/config.xml"
        video_case "name $video" "$dir" "$video" "err:wrote $video: 11 frames"
    done
else
    note_failure "videos: ffmpeg and ffprobe are needed (Debian package ffmpeg)"
fi

if ((FAILURES > 0)); then
    echo "hostile content: $FAILURES case(s) failed"
    exit 1
fi
echo "hostile content: every case ended by itself with its documented outcome and warnings"
