#!/usr/bin/env bash
# The Windows release is the same bytes whoever builds it: lumaret.exe, lumaret-check.exe and
# lumaret-<version>-windows.zip built by scripts/build-windows in a fresh clone of the tree's commit are those the
# tree built (scripts/test-windows builds it just before), or, when the tree has uncommitted changes (whose build
# no clone can repeat), those of a second fresh clone. With the libraries and ccache warm, a clone takes seconds.
# Usage: bash tests/windows/reproducible.sh ROOT
set -uo pipefail
root=$(cd "${1:?usage: $0 ROOT}" && pwd)
work=$(mktemp -d /tmp/lumaret-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Builds the commit in a new clone named $1 under $work; its log stays in $work/$1.log.
build_clone() {
  git clone -q --no-hardlinks "$root" "$work/$1" &&
    git -C "$work/$1" checkout -q "$(git -C "$root" rev-parse HEAD)" &&
    env -u LUMARET_WINDOWS_BUILD_DIR -u LUMARET_BUILD_DIR "$work/$1/scripts/build-windows" >"$work/$1.log" 2>&1 ||
    { echo "FAIL: the build in a fresh clone failed:"; tail -n 20 "$work/$1.log"; return 1; }
}
# The release files of a tree: the two programs and the zip.
release_files() { ls "$1/build-windows/bin/lumaret.exe" "$1/build-windows/bin/lumaret-check.exe" "$1"/dist/lumaret-*-windows.zip; }

build_clone first || exit 1
if [[ -z $(git -C "$root" status --porcelain) ]]; then
  other=$root
else
  echo "reproducible: the tree has changes; comparing two fresh clones of $(git -C "$root" rev-parse --short HEAD)"
  build_clone second || exit 1
  other=$work/second
fi
mapfile -t mine < <(release_files "$work/first")
mapfile -t theirs < <(release_files "$other")
[[ ${#mine[@]} == 3 && ${#theirs[@]} == 3 ]] || { echo "FAIL: missing release files: ${mine[*]} / ${theirs[*]}"; exit 1; }
status=0
for i in 0 1 2; do
  name=$(basename "${mine[i]}")
  if [[ $name != "$(basename "${theirs[i]}")" ]]; then
    echo "FAIL: the clone built $name, the other build $(basename "${theirs[i]}")"; status=1
  elif ! cmp -s "${mine[i]}" "${theirs[i]}"; then
    echo "FAIL: $name differs between $work/first and $other: $(cmp "${mine[i]}" "${theirs[i]}" | head -n 1)"
    status=1
  fi
done
[[ $status == 0 ]] && echo "PASS: the same bytes from two clones: $(cd "$work/first" && sha256sum "${mine[@]#"$work/first/"}" |
  awk '{ printf "%s %s  ", substr($1, 1, 12), $2 }')"
exit $status
