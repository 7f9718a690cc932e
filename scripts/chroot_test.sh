#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the test command (bash scripts/test.sh) on a clean install of a named Debian release, the
# way distributions check a package: in a fresh minbase chroot made from the Debian mirror this
# machine's apt already uses, with a copy of the tracked tree in /src/plimo, and nothing else.
# The bare chroot is cached in build/chroots/ (debian_base.sh); each run unpacks a new copy and
# deletes it afterwards.
# Usage: chroot_test.sh [--aptopt OPTION]... RELEASE [COMMAND...]
#   RELEASE: a codename or suite name on the mirror (bookworm, trixie, sid, stable, unstable...)
#   COMMAND: what to run in /src/plimo instead of the test command (for example: bash)
#   --aptopt: an apt option for this run alone, kept in the chroot's apt configuration (for example
#     'Acquire::Check-Valid-Until "false"' for a mirror whose unstable suite has expired)
# Needs root. Every mount lives in a private mount and PID namespace of the run's own, so none is
# ever seen outside it, and all of them, with every process started in the chroot, are gone when
# the run ends, however it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fail() {
  echo "chroot_test.sh: $*" >&2
  exit 1
}

aptopt=""
while [[ "${1:-}" == --aptopt ]]; do
  [[ $# -ge 2 ]] || fail "--aptopt needs an option"
  aptopt+="$2"$'\n'
  shift 2
done
[[ $# -ge 1 && "$1" != -* ]] || fail "usage: chroot_test.sh [--aptopt OPTION]... RELEASE [COMMAND...]"
release=$1
shift
command=("$@")
((${#command[@]})) || command=(bash scripts/test.sh)
((EUID == 0)) || fail "needs root (it makes a chroot and mounts /proc in it)"

tarball=$(PLIMO_APTOPT=$aptopt bash "$root/scripts/debian_base.sh" "$release") || exit 1

mkdir -p "$root/build/chroots"
dir=$(mktemp -d "$root/build/chroots/run-$release.XXXXXX")
cleanup() {
  # The mounts were made in the run's own namespace, which is gone by now; should one be seen
  # here all the same, nothing is deleted, since a recursive delete would go through it.
  if grep -qF " $dir/" /proc/self/mountinfo; then
    echo "chroot_test.sh: something is mounted under $dir; left in place" >&2
    return
  fi
  rm -rf --one-file-system "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

tar -C "$dir" --numeric-owner -xpf "$tarball"
mkdir -p "$dir/src"
bash "$root/scripts/copy_tree.sh" "$dir/src/plimo"
cp /etc/resolv.conf "$dir/etc/resolv.conf"
echo "== $release: running '${command[*]}' in a clean chroot ($dir)"
start=$SECONDS
status=0
# The chroot gets its own /proc, a private /dev/pts and /dev/shm, and a read-only /sys; its /dev
# nodes come from the tarball, so the host's /dev is never bound into it.
unshare --mount --propagation private --pid --fork --ipc --uts -- bash -c '
  set -e
  dir=$1
  shift
  mount -t proc proc "$dir/proc"
  mount -t sysfs -o ro sysfs "$dir/sys"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$dir/dev/pts"
  mount --bind "$dir/dev/pts/ptmx" "$dir/dev/ptmx"
  mount -t tmpfs -o mode=1777 tmpfs "$dir/dev/shm"
  hostname plimo-chroot
  exec chroot "$dir" /usr/bin/env -i \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" ${FUZZ_SECONDS:+FUZZ_SECONDS="$FUZZ_SECONDS"} \
    /bin/bash -c "cd /src/plimo && exec \"\$@\"" chroot "$@"
' chroot_test "$dir" "${command[@]}" || status=$?
elapsed=$((SECONDS - start))
if ((status == 0)); then
  echo "== $release: passed in $((elapsed / 60)) min $((elapsed % 60)) s"
else
  echo "== $release: FAILED (exit $status) after $((elapsed / 60)) min $((elapsed % 60)) s" >&2
fi
exit "$status"
