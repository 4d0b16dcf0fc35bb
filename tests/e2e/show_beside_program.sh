#!/usr/bin/env bash
# An unpacked release started from another folder finds the show beside its programs: copies of the programs in
# "lumaret-1.0 ★/" beside a fixture show (a red "HH" in the middle of the stage), started as
# "../lumaret-1.0 ★/PROGRAM" from a folder without a show, and through a link from a home folder as a desktop
# entry would:
#   lumaret-capture --still renders the fixture, writing the still where it was started;
#   lumaret without a display says only that, not that it found no show.
source "$(dirname "$0")/lib/common.sh"
e2e_begin "$@"

release="$WORK/lumaret-1.0 ★"
write_show_data "$release" 2
cp "$BIN/lumaret" "$BIN/lumaret-capture" "$release/" || fail "could not copy the programs"
mkdir -p "$WORK/elsewhere" "$WORK/home/bin"
ln -s "$release/lumaret-capture" "$WORK/home/bin/lumaret-capture"

# The red strokes of the fixture's "HH" in a 320x240 still (stage centre at 160,120).
expect_fixture_still() {
    local name=$1 still=$2
    [[ -s $still ]] || fail "$name: no still written at $still"
    local red
    red=$(region_stats "$still" 100 90 120 60 | stat_of red)
    ((red >= 50)) || fail "$name: only $red red pixels where the fixture draws"
    pass "$name: the show beside the program, $red red pixels where it draws"
}

for started in "../lumaret-1.0 ★/lumaret-capture:$WORK/elsewhere" "bin/lumaret-capture:$WORK/home"; do
    program=${started%%:*} dir=${started#*:}
    (cd "$dir" && exec timeout 120 "$program" --size 320x240 --still 1 still.png >"$dir/out.txt" 2>"$dir/err.txt")
    status=$?
    [[ $status == 0 ]] || fail "$program from $dir: exit status $status: $(tail -n 5 "$dir/err.txt")"
    expect_fixture_still "$program from $dir" "$dir/still.png"
done

dir="$WORK/elsewhere"
(cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "../lumaret-1.0 ★/lumaret" >"$dir/out.txt" 2>"$dir/err.txt")
status=$?
[[ $status == 0 ]] || fail "lumaret from $dir: exit status $status"
grep -q "no display" "$dir/err.txt" || fail "lumaret from $dir: nothing said about the missing display"
! grep -q "data/config.xml" "$dir/err.txt" || fail "lumaret from $dir: found no show: $(head -n 3 "$dir/err.txt")"
pass "lumaret from $dir finds the show beside it"
