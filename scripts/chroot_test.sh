#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the test command (bash scripts/test.sh) on a clean install of a named Debian release, the
# way distributions check a package: in a fresh minbase chroot made from the Debian mirror this
# machine's apt already uses, with a copy of the tracked tree in /src/plimo, and nothing else.
# The bare chroot is cached in build/chroots/ (debian_base.sh); each run unpacks a new copy and
# deletes it afterwards (with_chroot.sh).
# Usage: chroot_test.sh [--aptopt OPTION]... RELEASE [COMMAND...]
#   RELEASE: a codename or suite name on the mirror (bookworm, trixie, sid, stable, unstable...)
#   COMMAND: what to run in /src/plimo instead of the test command (for example: bash)
#   --aptopt: an apt option for this run alone, kept in the chroot's apt configuration (for example
#     'Acquire::Check-Valid-Until "false"' for a mirror whose unstable suite has expired)
# Needs root.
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

base=$(PLIMO_APTOPT=$aptopt bash "$root/scripts/debian_base.sh" "$release") || exit 1
tarball=$(head -n 1 <<<"$base")

echo "== $release: running '${command[*]}' in a clean chroot"
start=$SECONDS
status=0
# The tree is copied in, and the command runs as root with a plain environment.
bash "$root/scripts/with_chroot.sh" "$tarball" bash -c '
  mkdir "$PLIMO_CHROOT/src"
  bash "$1/scripts/copy_tree.sh" "$PLIMO_CHROOT/src/plimo"
  shift
  exec chroot "$PLIMO_CHROOT" /usr/bin/env -i \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" ${FUZZ_SECONDS:+FUZZ_SECONDS="$FUZZ_SECONDS"} \
    /bin/bash -c "cd /src/plimo && exec \"\$@\"" chroot "$@"
' chroot_test "$root" "${command[@]}" || status=$?
elapsed=$((SECONDS - start))
if ((status == 0)); then
  echo "== $release: passed in $((elapsed / 60)) min $((elapsed % 60)) s"
else
  echo "== $release: FAILED (exit $status) after $((elapsed / 60)) min $((elapsed % 60)) s" >&2
fi
exit "$status"
