#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Unpacks a bare Debian system (a tarball from debian_base.sh) into a new folder under
# build/chroots/ (or PLIMO_CHROOT_CACHE, as for debian_base.sh), makes it ready to chroot into,
# runs a command with the folder's path in PLIMO_CHROOT, and deletes the folder afterwards,
# whatever the command did.
# Usage: with_chroot.sh TARBALL COMMAND...
# The command runs outside the chroot (it chroots itself, or hands the folder to a tool that does),
# in a private mount, PID, IPC and host-name namespace of its own: the folder's /proc, /sys,
# /dev/pts and /dev/shm are mounted there and nowhere else, so nothing is ever seen mounted
# outside, and when the command ends every mount and every process it left behind go with the
# namespace (and should this script be stopped, the namespace is ended with it). The folder's
# device nodes come from the tarball; the host's /dev is never bound in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fail() {
  echo "with_chroot.sh: $*" >&2
  exit 1
}
[[ $# -ge 2 ]] || fail "usage: with_chroot.sh TARBALL COMMAND..."
tarball=$1
shift
[[ -s "$tarball" ]] || fail "no tarball $tarball"
((EUID == 0)) || fail "needs root (it unpacks a system and mounts /proc in it)"

cache=${PLIMO_CHROOT_CACHE:-$root/build/chroots}
mkdir -p "$cache"
dir=$(mktemp -d "$cache/run.XXXXXX")
cleanup() {
  # Should anything be seen mounted under the folder all the same, nothing is deleted, since a
  # recursive delete would go through it.
  if grep -qF " $dir/" /proc/self/mountinfo; then
    echo "with_chroot.sh: something is mounted under $dir; left in place" >&2
    return
  fi
  rm -rf --one-file-system "$dir"
}
trap cleanup EXIT

tar -C "$dir" --numeric-owner -xpf "$tarball"
cp /etc/resolv.conf "$dir/etc/resolv.conf"
# The namespace runs in the background so that a signal to this script ends it too: unshare
# ignores SIGTERM while it waits, so it is killed outright, and its first process, and so every
# other in the namespace, is killed with it. It keeps this script's standard input.
exec 3<&0
PLIMO_CHROOT=$dir unshare --mount --propagation private --pid --fork --kill-child --ipc --uts -- bash -c '
  set -e
  # The folder is made a mount point of its own, so that in the chroot "/" is one, as tools that
  # make namespaces of their own there (autopkgtest, piuparts, this script) expect.
  mount --bind "$PLIMO_CHROOT" "$PLIMO_CHROOT"
  mount -t proc proc "$PLIMO_CHROOT/proc"
  mount -t sysfs -o ro sysfs "$PLIMO_CHROOT/sys"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$PLIMO_CHROOT/dev/pts"
  mount --bind "$PLIMO_CHROOT/dev/pts/ptmx" "$PLIMO_CHROOT/dev/ptmx"
  mount -t tmpfs -o mode=1777 tmpfs "$PLIMO_CHROOT/dev/shm"
  hostname plimo-chroot
  exec "$@"
' with_chroot "$@" <&3 &
namespace=$!
trap 'kill -KILL "$namespace" 2>/dev/null; wait "$namespace" 2>/dev/null; exit 130' INT
trap 'kill -KILL "$namespace" 2>/dev/null; wait "$namespace" 2>/dev/null; exit 143' TERM
status=0
wait "$namespace" || status=$?
exit "$status"
