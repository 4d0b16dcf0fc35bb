#!/usr/bin/env bash
# cmake/ProgramVersion.cmake on a scratch repository: the project's version alone on its tag in a clean tree,
# "+N.gCOMMIT" past it, "+gCOMMIT" with no tag, ".dirty" with uncommitted changes (a new file too), the version
# alone without git; and an unchanged version leaves the generated file untouched.
# Usage: bash tests/scripts/program_version.sh <source root>
set -uo pipefail
ROOT=$(cd "${1:?usage: $0 <source root>}" && pwd)
WORK=$(mktemp -d /tmp/lumaret-program-version.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
pass() { echo "ok: $*"; }

repo=$WORK/repo
out=$WORK/out
mkdir -p "$repo" "$out"
describe() {
    cmake -DLUMARET_VERSION=2.1.0 -DSOURCE_DIR="$repo" -DOUTPUT_DIR="$out" -P "$ROOT/cmake/ProgramVersion.cmake" ||
        fail "the script failed"
    cat "$out/version.txt"
}
expect() {  # what, expected pattern
    local got
    got=$(describe)
    [[ $got =~ ^$2$ ]] || fail "$1: \"$got\", expected \"$2\""
    grep -qF "return \"$got\";" "$out/ProgramVersion.cpp" || fail "$1: ProgramVersion.cpp does not hold $got"
    pass "$1: $got"
}

expect "no git" '2\.1\.0'
git() { command git -C "$repo" -c user.name=t -c user.email=t@example.org "$@" >/dev/null 2>&1; }
git init -q && echo a >"$repo/a" && git add a && git commit -qm one || fail "no scratch repository"
expect "no tag" '2\.1\.0~1\.g[0-9a-f]{7,}'
before_tag_1=$(cat "$out/version.txt")
git commit -q --allow-empty -m "one and a half"
expect "no tag, a commit later" '2\.1\.0~2\.g[0-9a-f]{7,}'
before_tag_2=$(cat "$out/version.txt")
git tag v2.1.0
expect "on the tag" '2\.1\.0'
before=$(stat -c %Y.%N "$out/ProgramVersion.cpp")
sleep 1
describe >/dev/null
[[ $(stat -c %Y.%N "$out/ProgramVersion.cpp") == "$before" ]] || fail "an unchanged version rewrote the file"
pass "an unchanged version leaves the file alone"
echo b >"$repo/b"
expect "on the tag, a new file" '2\.1\.0\+0\.g[0-9a-f]{7,}\.dirty'
git add b && git commit -qm two && git commit -q --allow-empty -m three
expect "two commits past the tag" '2\.1\.0\+2\.g[0-9a-f]{7,}'
past_tag=$(cat "$out/version.txt")
# dpkg's order (the package's upgrades): the builds before the tag by their commits, then the release, then past it.
order=("$before_tag_1" "$before_tag_2" 2.1.0 "$past_tag")
for i in 0 1 2; do
    dpkg --compare-versions "${order[i]}" lt "${order[i + 1]}" || fail "dpkg sorts ${order[i]} after ${order[i + 1]}"
done
pass "dpkg orders ${order[*]}"
echo changed >"$repo/a"
expect "past the tag, changed" '2\.1\.0\+2\.g[0-9a-f]{7,}\.dirty'
