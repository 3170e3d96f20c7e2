#!/usr/bin/env bash
# Rehearses the README's commands on a fresh Debian 12 machine: a clean clone
# of HEAD runs ./test, then ./run generate and ./run --version, inside a
# minimal root built by mmdebstrap.
#
#   scripts/fresh-machine-test.sh        (as root; CI=true ./test runs it last)
#
# The root is built once (variant minbase, suites and mirrors from this
# machine's apt sources) and kept as a tarball in the cache folder
# (PADWRIGHT_FRESH_CACHE, default ~/.cache/padwright/fresh-machine); every run
# unpacks it afresh. The root gets its own device nodes, never this machine's
# /dev. Of this machine it gets only the CA bundle, npm's configuration and
# DNS configuration, and the packages in the apt archive cache so that none is
# downloaded twice (./test still installs them itself).
#
# Exit status: 0 when every phase passed, or when the root could not be built
# for a reason outside the project (one loud line says so); 1 when a phase
# failed.
set -euo pipefail
PADWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PADWRIGHT_ROOT/scripts/setup.sh"

cache="${PADWRIGHT_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/padwright/fresh-machine}"
archives=/var/cache/apt/archives

skip() {
    echo "!!!! FRESH-MACHINE REHEARSAL SKIPPED: $* !!!!" >&2
    exit 0
}

phase_started=0
phase() {
    phase_started=$SECONDS
    echo "== fresh machine: $*" >&2
}
phase_done() {
    echo "   ($((SECONDS - phase_started)) s)" >&2
}

if [ "$(id -u)" -ne 0 ]; then
    skip "it needs root (chroot, mounts and device nodes); run it with sudo"
fi

# Re-run in a mount namespace of its own: whatever is mounted below goes away
# with the process even if it is killed before its trap runs.
if [ -z "${PADWRIGHT_FRESH_NAMESPACE:-}" ]; then
    PADWRIGHT_FRESH_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

# ---- The pristine root ------------------------------------------------------
# This machine's apt sources: the deb822 files and one-line lists that are in
# use, and the first suite named in them.
sources=()
[ -s /etc/apt/sources.list ] && grep -qE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list &&
    sources+=(/etc/apt/sources.list)
for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -s "$f" ] && sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || skip "this machine has no apt sources to build the root from"
suite="$(sed -n 's/^Suites:[[:space:]]*\([^[:space:]]*\).*/\1/p' "${sources[@]}" | head -1)"
if [ -z "$suite" ]; then
    suite="$(sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]+[[:space:]]+([^[:space:]]+).*/\2/p' \
        "${sources[@]}" | head -1)"
fi
[ -n "$suite" ] || skip "no suite found in this machine's apt sources"

# The tarball's name changes with the sources and the options it was made with.
arch="$(dpkg --print-architecture)"
key="$( { cat "${sources[@]}"; echo "$suite $arch minbase"; } | sha256sum | cut -c1-12)"
tarball="$cache/$suite-$arch-minbase-$key.tar"
mkdir -p "$cache"

if [ ! -s "$tarball" ]; then
    phase "building the root ($suite, $arch, minbase) into $tarball"
    if ! command -v mmdebstrap >/dev/null 2>&1; then
        padwright_install_missing mmdebstrap || skip "mmdebstrap could not be installed"
    fi
    log="$cache/mmdebstrap.log"
    if ! mmdebstrap --variant=minbase --mode=root --format=tar "$suite" "$tarball.part" "${sources[@]}" \
        >"$log" 2>&1; then
        rm -f "$tarball.part"
        skip "mmdebstrap could not build the root: $(grep -E '^E:|[Ee]rror' "$log" | tail -1) (log: $log)"
    fi
    mv "$tarball.part" "$tarball"
    phase_done
fi

# ---- A fresh copy of it, with its own devices ------------------------------
work="$(mktemp -d "$cache/run.XXXXXX")"
root="$work/root"
mounted=()

mount_in() {   # mount_in TARGET MOUNT-ARGUMENTS...
    local target="$1"; shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

cleanup() {
    local status=$?
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null ||
            echo "fresh machine: could not unmount ${mounted[i]}" >&2
    done
    # Nothing may still be mounted under the root before it is removed: the
    # apt archive cache is this machine's.
    if [ -z "${PADWRIGHT_FRESH_KEEP:-}" ]; then
        if findmnt -rn -o TARGET | grep -qF "$work/"; then
            echo "fresh machine: $work is still mounted on; left in place" >&2
        else
            rm -rf --one-file-system "$work"
        fi
    else
        echo "fresh machine: root kept in $root" >&2
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

phase "unpacking the root"
mkdir -p "$root"
tar -xf "$tarball" -C "$root" --numeric-owner
phase_done

# Device nodes of its own: a tmpfs /dev, a private devpts and /dev/shm.
mount_in "$root/dev" -t tmpfs -o mode=0755,nosuid,size=64k padwright-dev
for node in "null c 1 3" "zero c 1 5" "full c 1 7" "random c 1 8" "urandom c 1 9" "tty c 5 0"; do
    set -- $node
    mknod -m 0666 "$root/dev/$1" "$2" "$3" "$4"
done
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
mount_in "$root/dev/pts" -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
ln -s pts/ptmx "$root/dev/ptmx"
mount_in "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev padwright-shm
mount_in "$root/sys" -t sysfs -o ro,nosuid,nodev,noexec sysfs
# The root's apt archive is a folder of the cache, filled with links to the
# packages this machine has downloaded: nothing is downloaded twice, and the
# root never shares apt's lock with this machine.
mkdir -p "$cache/archives/partial"
find "$archives" -maxdepth 1 -name '*.deb' -exec cp -n -l -t "$cache/archives" {} + 2>/dev/null ||
    find "$archives" -maxdepth 1 -name '*.deb' -exec cp -n -t "$cache/archives" {} +
mount_in "$root/var/cache/apt/archives" --bind "$cache/archives"

# Of this machine: the CA bundle (also where update-ca-certificates picks it
# up again once ca-certificates is installed), npm's configuration, DNS.
bundle=/etc/ssl/certs/ca-certificates.crt
if [ -s "$bundle" ]; then
    install -D -m 0644 "$bundle" "$root$bundle"
    install -D -m 0644 "$bundle" "$root/usr/local/share/ca-certificates/padwright-machine-bundle.crt"
fi
for f in /etc/npmrc /usr/etc/npmrc /root/.npmrc; do
    [ -f "$f" ] && install -D -m 0644 "$f" "$root$f"
done
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# A clean clone of HEAD, as a new user would have it.
git clone --quiet --no-local --no-checkout "$PADWRIGHT_ROOT" "$root/root/padwright"
git -C "$root/root/padwright" checkout --quiet --detach "$(git -C "$PADWRIGHT_ROOT" rev-parse HEAD)"

# Runs a command in the project's folder inside the root, in a PID namespace
# of its own (so nothing it starts outlives it) with a /proc of its own, and
# with the environment of a fresh login.
inside() {
    unshare --pid --fork --kill-child --mount-proc="$root/proc" \
        chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c 'cd /root/padwright && "$@"' inside "$@"
}

failed=()
phase "./test"
inside ./test || failed+=("./test")
phase_done

phase "./run generate --time 1 --date 2"
# The same bytes as this machine's build gives, where there is one.
here="$PADWRIGHT_ROOT/build/padwright"
if inside ./run generate --time 1 --date 2 >"$work/generated.gpc" && [ -s "$work/generated.gpc" ] &&
    { [ ! -x "$here" ] || "$here" generate --time 1 --date 2 | cmp -s - "$work/generated.gpc"; }; then
    echo "   $(wc -c <"$work/generated.gpc") bytes of script" >&2
else
    failed+=("./run generate")
fi
phase_done

phase "./run --version"
inside ./run --version || failed+=("./run --version")
phase_done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fresh machine: FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "fresh machine: passed" >&2
