#!/usr/bin/env bash
# The Debian package where nothing but its own dependencies is: a plain root of its release (mmdebstrap
# --variant=apt: apt and what it needs, no GL, no X, no man; made once and cached), into which apt-get installs the
# package with its dependencies and nothing recommended. From an empty folder, lumaret-capture renders the installed
# show (a still of the show, not one flat colour) and lumaret-check reads it, music included, with nothing to
# report; every program tells the package's version; the man pages render; purging the package leaves no file or
# folder of it behind.
# Usage, as root: bash tests/package/plain-root.sh PACKAGE...   (each lumaret_<version>~deb<N>_amd64.deb is tested
#   in a root of its own release: ~deb12 in Debian 12's, ~deb13 in Debian 13's). Exit status 0 when all passed.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/debian-root.bash"
[[ $# -ge 1 ]] || { echo "plain-root: give the packages to test" >&2; exit 2; }
[[ $(id -u) == 0 ]] || { echo "plain-root: needs root (mmdebstrap, chroot, mounts)" >&2; exit 2; }
status=0
trap debian_root_leave EXIT
for package in "$@"; do
  name=$(basename "$package")
  version=$(dpkg-deb -f "$package" Version) || { echo "plain-root: FAIL: $package does not open"; status=1; continue; }
  case $version in
    *~deb12) suite=bookworm ;;
    *~deb13) suite=trixie ;;
    *) echo "plain-root: FAIL: $name is for no Debian release this test knows ($version)"; status=1; continue ;;
  esac
  program_version=${version%~deb*}
  started=$SECONDS
  tar=$(debian_root_tar "$suite" plain) || { echo "plain-root: FAIL: no $suite root"; status=1; continue; }
  debian_root_enter "$tar" || { echo "plain-root: FAIL: cannot enter the $suite root"; status=1; continue; }
  cp "$package" "$debian_root/tmp/$name"
  if debian_root_run "$(cat <<SH
set -euo pipefail
fail() { echo "plain-root: FAIL ($suite): \$*"; exit 1; }
apt-get update -qq
before=\$(dpkg-query -W -f='\${Package}\n' | wc -l)
apt-get install -y -qq --no-install-recommends /tmp/$name >/tmp/install.log 2>&1 ||
  { tail -n 20 /tmp/install.log; fail "apt-get install"; }
echo "plain-root: ($suite) installed with \$((\$(dpkg-query -W -f='\${Package}\n' | wc -l) - before)) packages besides the root's \$before"
dpkg -L lumaret >/tmp/files.txt
cd "\$(mktemp -d)"
lumaret-capture --still 57 still.png >/tmp/capture.log 2>&1 || { tail -n 20 /tmp/capture.log; fail "lumaret-capture --still 57"; }
[[ \$(head -c 8 still.png | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "the still is no PNG"
# A picture of the show compresses far less than a flat one (a one-colour 960x720 PNG is a few kilobytes).
[[ \$(wc -c <still.png) -gt 20000 ]] || fail "the still is \$(wc -c <still.png) bytes: a flat picture"
lumaret-check >/tmp/check.txt 2>&1 || { cat /tmp/check.txt; fail "lumaret-check finds faults in the installed show"; }
grep -q 'nothing to report' /tmp/check.txt || fail "lumaret-check: \$(cat /tmp/check.txt)"
grep -q 'music' /tmp/check.txt || fail "lumaret-check did not read the music: \$(cat /tmp/check.txt)"
for program in lumaret lumaret-capture lumaret-check lumaret-preview; do
  [[ \$(\$program --version) == "\$program $program_version" ]] || fail "\$program --version: \$(\$program --version)"
done
[[ \$(ls -A) == still.png ]] || fail "the programs wrote into the working folder: \$(ls -A)"
echo "plain-root: ($suite) a still from an empty folder; lumaret-check: \$(head -n 1 /tmp/check.txt)"
apt-get install -y -qq --no-install-recommends man-db >/dev/null 2>&1
for program in lumaret lumaret-capture lumaret-check lumaret-preview; do
  page=\$(MANWIDTH=100 man -l /usr/share/man/man6/\$program.6.gz 2>/dev/null) || true
  [[ \${page%%\$'\n'*} == "\${program^^}(6)"* ]] || fail "man -l cannot render \$program(6)"
done
apt-get purge -y -qq lumaret >/dev/null 2>&1 || fail "apt-get purge"
left=0
while read -r path; do
  case \$path in /. | /usr | /usr/games | /usr/share | /usr/share/applications | /usr/share/doc | /usr/share/games | \
    /usr/share/icons | /usr/share/icons/hicolor | /usr/share/icons/hicolor/* | /usr/share/man | /usr/share/man/man6) \
    [[ -d \$path && ! \$path =~ /lumaret ]] && continue ;;
  esac
  if [[ -e \$path ]]; then echo "left behind: \$path"; left=1; fi
done </tmp/files.txt
[[ \$left == 0 ]] || fail "purging left files behind"
echo "plain-root: ($suite) the man pages render; purged without a trace"
SH
)"; then
    echo "plain-root: ok: $name on a plain Debian $suite root, in $((SECONDS - started)) s"
  else
    echo "plain-root: FAIL: $name on a plain Debian $suite root"
    status=1
  fi
  debian_root_leave
done
exit $status
