#!/usr/bin/env bash
# The Debian package on a new machine: in ../shared/fresh-machine's root (a new machine's packages only),
# apt-get install pulls what the package needs; from an empty folder lumaret-capture renders the installed show and
# lumaret-check checks it; every program tells the package's version; the desktop entry validates; and purging
# the package leaves no file or folder of it behind.
# Usage, as root: bash tests/package/fresh-machine.sh [PACKAGE]
#   (the check is ../shared/fresh-machine/check beside the project, or $LUMARET_FRESH_MACHINE)
#   (PACKAGE defaults to the one scripts/build-package wrote in dist/). Takes a few minutes; not part of
#   scripts/test, since it needs root and the new machine's root.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
package=${1:-$(ls -t "$root"/dist/lumaret_*_amd64.deb 2>/dev/null | head -n 1)}
[[ -f $package ]] || { echo "fresh-machine package test: no package; run scripts/build-package first" >&2; exit 2; }
name=$(basename "$package")
version=$(dpkg-deb -f "$package" Version)
check=${LUMARET_FRESH_MACHINE:-$root/../shared/fresh-machine/check}
[[ -x $check ]] || { echo "fresh-machine package test: no $check" >&2; exit 2; }
cd "$root"
FRESH_MACHINE_COPY=$package "$check" exec "$(cat <<SH
set -euxo pipefail
export DEBIAN_FRONTEND=noninteractive PATH=\$PATH:/usr/games
apt-get update -qq
apt-get install -y -qq /tmp/$name
dpkg -L lumaret >/tmp/files.txt
cd "\$(mktemp -d)"
lumaret-capture --still 57 x.png
[[ \$(head -c 8 x.png | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]]
lumaret-check
for program in lumaret lumaret-capture lumaret-check lumaret-preview; do
  [[ \$(\$program --version) == "\$program $version" ]]
done
man -w lumaret-capture 2>/dev/null || zcat /usr/share/man/man6/lumaret-capture.6.gz | grep -q '^\.TH'
apt-get install -y -qq desktop-file-utils
desktop-file-validate /usr/share/applications/lumaret.desktop
apt-get purge -y -qq lumaret
left=0
while read -r path; do
  case \$path in /. | /usr | /usr/games | /usr/share | /usr/share/applications | /usr/share/doc | /usr/share/games | \
    /usr/share/icons | /usr/share/icons/hicolor | /usr/share/icons/hicolor/* | /usr/share/man | /usr/share/man/man6) \
    [[ -d \$path && ! \$path =~ /lumaret ]] && continue ;;
  esac
  if [[ -e \$path ]]; then echo "left behind: \$path"; left=1; fi
done </tmp/files.txt
[[ \$left == 0 ]]
echo "the package installed, ran and left without a trace"
SH
)"
