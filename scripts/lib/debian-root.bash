# Roots of a Debian release, for building and testing the Debian package of a release other than this machine's,
# and for installing a package where nothing but its own dependencies is (sourced; nothing runs on its own).
# Needs root (mmdebstrap's root mode, chroot and mounts) and the network to Debian's archive.
#   debian_root_tar SUITE NAME [SETUP]   prints the path of a cached tarball of a plain root of SUITE (bookworm,
#                                        trixie: mmdebstrap --variant=apt, only apt and what it needs), with SETUP
#                                        (a command, run inside once, with the files of $debian_root_key_files
#                                        copied into /tmp/setup/) done; made the first time, reused after: cached
#                                        under NAME and a key of SETUP and those files (one a NAME and SUITE: an
#                                        earlier recipe's goes when a new one is made)
#   debian_root_enter TARBALL            unpacks it into a new folder (printed in $debian_root), mounts /proc and
#                                        /dev there; debian_root_leave unmounts and removes it (the caller's trap)
#   debian_root_run COMMAND              runs COMMAND (bash -c) inside, as root, with a clean environment
#   debian_codename                      this machine's release (bookworm, trixie...; empty when unknown)
debian_root_cache=${LUMARET_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumaret/roots}
debian_root_key_files=()
debian_root=

debian_codename() { ( . /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}" ) || true; }

debian_root_tar() {
    local suite=$1 name=$2 setup=${3:-} key tar
    key=$( { echo "$suite $setup"; cat "${debian_root_key_files[@]}" /dev/null; } | sha256sum | cut -c1-16)
    tar=$debian_root_cache/$name-$suite-$key.tar
    mkdir -p "$debian_root_cache"
    exec 8>"$tar.lock"
    flock 8
    if [[ ! -s $tar ]]; then
        command -v mmdebstrap >/dev/null || apt-get install -y -qq mmdebstrap >/dev/null
        echo "debian-root: making the $suite root $name once (mmdebstrap --variant=apt; a few minutes)..." >&2
        rm -f "$tar.part.tar"
        # The release's archive with its updates and security updates, as a machine of that release has them.
        nice mmdebstrap --quiet --variant=apt "$suite" "$tar.part.tar" \
            "deb http://deb.debian.org/debian $suite main" "deb http://deb.debian.org/debian $suite-updates main" \
            "deb http://deb.debian.org/debian-security $suite-security main" >&2 ||
            { echo "debian-root: mmdebstrap could not make the $suite root" >&2; rm -f "$tar.part.tar"; return 1; }
        if [[ -n $setup ]]; then
            debian_root_enter "$tar.part.tar" || return 1
            mkdir -p "$debian_root/tmp/setup"
            [[ ${#debian_root_key_files[@]} == 0 ]] || cp "${debian_root_key_files[@]}" "$debian_root/tmp/setup/"
            debian_root_run "$setup" >&2 || { echo "debian-root: the $suite root's set-up failed: $setup" >&2
                debian_root_leave; rm -f "$tar.part.tar"; return 1; }
            debian_root_unmount
            rm -rf "$tar.part.tar" "$debian_root/tmp/setup" "$debian_root"/var/lib/apt/lists/* \
                "$debian_root"/var/cache/apt/archives/*.deb
            tar -C "$debian_root" --numeric-owner -cf "$tar.part.tar" . || return 1
            debian_root_leave
        fi
        mv "$tar.part.tar" "$tar"
        # A root of an earlier recipe is of no more use (each is over a gigabyte).
        find "$debian_root_cache" -maxdepth 1 -name "$name-$suite-*.tar" ! -name "$(basename "$tar")" -delete
    fi
    flock -u 8
    echo "$tar"
}

debian_root_enter() {
    debian_root=$(mktemp -d /var/tmp/lumaret-root.XXXXXX)
    tar -C "$debian_root" -xf "$1" || return 1
    cp /etc/resolv.conf "$debian_root/etc/resolv.conf" 2>/dev/null || true
    mkdir -p "$debian_root/proc" "$debian_root/dev"
    mount -t proc proc "$debian_root/proc" && mount --rbind /dev "$debian_root/dev" && mount --make-rslave "$debian_root/dev"
}

debian_root_unmount() {  # every mount under the root, the deepest first
    [[ -n $debian_root ]] || return 0
    local target
    findmnt -rn -o TARGET | grep "^$debian_root/" | sort -r | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
    done
}

debian_root_leave() {
    [[ -n $debian_root && -d $debian_root ]] || return 0
    debian_root_unmount
    # Never delete through a mount that is still there.
    if findmnt -rn -o TARGET | grep -q "^$debian_root"; then
        echo "debian-root: $debian_root still has mounts; left in place" >&2
    else
        rm -rf "$debian_root"
    fi
    debian_root=
}

debian_root_run() {
    chroot "$debian_root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games bash -c "$1"
}
