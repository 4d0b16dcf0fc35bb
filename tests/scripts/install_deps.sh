#!/usr/bin/env bash
# scripts/install-deps and its package sets, run against stand-ins for dpkg-query, apt-get and apt-cache that
# say every package is missing and record what would be installed (nothing is installed):
#   1. without options it asks for the programs' packages only, no sanitizer, test or Windows package;
#   2. --tests adds the tests' packages, --windows the Windows release's, --package the Debian package's, each on top of the programs';
#   3. the sanitizers' runtime is the release's: libclang-rt-14-dev on Debian 12, libclang-rt-19-dev on Debian 13;
#   4. a name the package sources do not have is told by name, and nothing is installed;
#   5. --check tells the same without installing, and every name of every set is one this machine's package
#      sources have (the Debian release in use).
# Usage: bash tests/scripts/install_deps.sh <source root>
set -uo pipefail
ROOT=$(cd "${1:?usage: $0 <source root>}" && pwd)
WORK=$(mktemp -d /tmp/lumaret-install-deps.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}
pass() { echo "ok: $*"; }

# The stand-ins: every package is missing; apt-cache knows every name but those in $UNKNOWN_PACKAGES (and says
# nothing of those, as the real one does); apt-get writes its arguments to $WORK/apt-get.log; the user is root.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
exit 1
SH
cat >"$WORK/bin/apt-cache" <<'SH'
#!/usr/bin/env bash
[[ $1 == policy ]] || exit 1
shift
for package in "$@"; do
  [[ " ${UNKNOWN_PACKAGES:-} " == *" $package "* ]] && continue
  printf '%s:\n  Installed: (none)\n  Candidate: 1.0-1\n' "$package"
done
SH
cat >"$WORK/bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$WORK/apt-get.log"
SH
cat >"$WORK/bin/id" <<'SH'
#!/usr/bin/env bash
echo 0
SH
# node and npm are there, so they are not asked for; npm ci is not run for real.
printf '#!/usr/bin/env bash\nexit 0\n' >"$WORK/bin/node"
cp "$WORK/bin/node" "$WORK/bin/npm"
chmod +x "$WORK/bin/"*
export WORK
# The release is Debian 12's unless a step says otherwise.
printf 'ID=debian\nVERSION_CODENAME=bookworm\n' >"$WORK/bookworm"
printf 'ID=debian\nVERSION_CODENAME=trixie\n' >"$WORK/trixie"
export LUMARET_OS_RELEASE=$WORK/bookworm

# Runs install-deps with the stand-ins and options $@; sets STATUS, ERRORS and INSTALLED (the packages that
# apt-get install was given, one a line).
run_install_deps() {
    rm -f "$WORK/apt-get.log"
    PATH="$WORK/bin:$PATH" bash "$ROOT/scripts/install-deps" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt"
    STATUS=$?
    ERRORS=$(cat "$WORK/err.txt")
    INSTALLED=$(sed -n 's/^install .*--no-install-recommends //p' "$WORK/apt-get.log" 2>/dev/null | tr ' ' '\n')
}

has() { grep -qx -- "$1" <<<"$INSTALLED"; }

# 1. The programs' set: what building and playing needs, nothing of the tests.
run_install_deps
[[ $STATUS == 0 ]] || fail "no options: status $STATUS: $ERRORS"
for package in cmake g++ libepoxy-dev libsdl2-dev libsndfile1-dev libtinyxml2-dev libfltk1.3-dev libpng-dev ffmpeg; do
    has "$package" || fail "no options: $package not asked for; asked for: $(echo $INSTALLED)"
done
for package in libclang-rt-14-dev clang libgtest-dev xvfb xdotool imagemagick python3-numpy wine mingw-w64-tools; do
    has "$package" && fail "no options: $package asked for, which only the tests or the Windows release need"
done
programs=$(wc -l <<<"$INSTALLED")
pass "the programs' set: $programs packages, no test or Windows package"

# 2. The other sets come on top of the programs'.
run_install_deps --tests
[[ $STATUS == 0 ]] || fail "--tests: status $STATUS: $ERRORS"
for package in cmake ffmpeg libclang-rt-14-dev clang libgtest-dev xvfb xdotool imagemagick python3-numpy; do
    has "$package" || fail "--tests: $package not asked for"
done
has wine && fail "--tests: wine asked for"
run_install_deps --windows
[[ $STATUS == 0 ]] || fail "--windows: status $STATUS: $ERRORS"
for package in cmake wine64 g++-mingw-w64-x86-64-posix zip unzip; do has "$package" || fail "--windows: $package not asked for"; done
has libgtest-dev && fail "--windows: libgtest-dev asked for"
run_install_deps --package
[[ $STATUS == 0 ]] || fail "--package: status $STATUS: $ERRORS"
for package in cmake help2man lintian dpkg-dev desktop-file-utils imagemagick; do has "$package" || fail "--package: $package not asked for"; done
has wine && fail "--package: wine asked for"
pass "--tests, --windows and --package add their sets to the programs'"

# 3. Each release's sanitizer runtime, and not the other's.
for release in bookworm:14:19 trixie:19:14; do
    IFS=: read -r codename own other <<<"$release"
    LUMARET_OS_RELEASE=$WORK/$codename run_install_deps --tests
    [[ $STATUS == 0 ]] || fail "$codename: status $STATUS: $ERRORS"
    has "libclang-rt-$own-dev" || fail "$codename: libclang-rt-$own-dev not asked for: $(echo $INSTALLED)"
    has "libclang-rt-$other-dev" && fail "$codename: libclang-rt-$other-dev asked for"
done
pass "the sanitizers' runtime is each release's own (14 on bookworm, 19 on trixie)"

# 4. A name the package sources lack is told by name; nothing is installed.
UNKNOWN_PACKAGES="libsdl2-dev libclang-rt-14-dev" run_install_deps --tests
[[ $STATUS == 1 ]] || fail "unknown names: status $STATUS, expected 1"
for package in libsdl2-dev libclang-rt-14-dev; do
    grep -q "^install-deps: no package named $package in the package sources of " <<<"$ERRORS" ||
        fail "unknown names: $package not told: $ERRORS"
done
[[ -z $INSTALLED ]] || fail "unknown names: apt-get install ran anyway"
pass "names the sources lack: $(grep -c 'no package named' <<<"$ERRORS") told by name, nothing installed"

# 5. The real package sources of this machine know every name of every set (apt-cache reads the lists that
# apt-get update fetched; an installed package is known from its status as well).
UNKNOWN_PACKAGES="ffmpeg" PATH="$WORK/bin:$PATH" bash "$ROOT/scripts/install-deps" --check 2>"$WORK/err.txt" &&
    fail "--check: a name the sources lack passed"
grep -q "no package named ffmpeg " "$WORK/err.txt" || fail "--check: ffmpeg not told: $(cat "$WORK/err.txt")"
env -u LUMARET_OS_RELEASE bash "$ROOT/scripts/install-deps" --tests --windows --web --package --check 2>"$WORK/err.txt" ||
    fail "the package sources of this machine lack names (after apt-get update?): $(cat "$WORK/err.txt")"
. /etc/os-release
pass "every name of every set is a package of $PRETTY_NAME"
