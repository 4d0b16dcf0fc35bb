#!/usr/bin/env bash
# Every program tells the one version of the build on --version ("NAME VERSION", VERSION the project's version of
# CMakeLists.txt, with what an unreleased tree adds) and its usage on --help, with status 0 and without a display
# or a show.
source "$(dirname "$0")/lib/common.sh"
e2e_begin "$@"

project_version=$(sed -n 's/^project(Lumaret VERSION \([0-9.]*\) .*/\1/p' "$BIN/../CMakeLists.txt")
[[ -n $project_version ]] || fail "no project version in CMakeLists.txt"
versions=()
for program in lumaret lumaret-capture lumaret-check lumaret-preview; do
    cd "$WORK" || fail "no scratch folder"
    line=$(env -u DISPLAY timeout 20 "$BIN/$program" --version) || fail "$program --version: status $?"
    [[ $line =~ ^$program\ ${project_version//./\\.}([+~][0-9]+\.g[0-9a-f]{7,}(\.dirty)?)?$ ]] ||
        fail "$program --version said \"$line\", expected \"$program $project_version[+...]\""
    versions+=("${line#"$program "}")
    help=$(env -u DISPLAY timeout 20 "$BIN/$program" --help) || fail "$program --help: status $?"
    [[ $(head -n 1 <<<"$help") == "usage: $program"* ]] || fail "$program --help starts \"$(head -n 1 <<<"$help")\""
    grep -q -- "--version  print the version and exit" <<<"$help" || fail "$program --help names no --version"
    pass "$program: $line"
done
[[ $(printf '%s\n' "${versions[@]}" | sort -u | wc -l) == 1 ]] || fail "the programs disagree: ${versions[*]}"
