#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the path of a bare Debian system (minbase) of the release asked for, as a tarball,
# making it first when it is not cached yet or is older than a week; then, on two more lines, the
# mirror it came from and the release's codename. The clean-release runs, the
# package's autopkgtest and piuparts all start from such a tarball, so each checks a system that
# has nothing but Debian's own minimal base.
# Usage: debian_base.sh [RELEASE]   (a codename or suite name; default: the release this system
#                                    runs, as its apt sources say)
# The Debian mirror is the one this system's apt already uses; no mirror is named here. Needs
# root, since the tarball holds device nodes and files of every owner.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${PLIMO_CHROOT_CACHE:-$root/build/chroots}
fail() {
  echo "debian_base.sh: $*" >&2
  exit 1
}

((EUID == 0)) || fail "needs root (the base holds device nodes and files of every owner)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing (apt-get install mmdebstrap)"

# The main Debian archive among this system's apt sources: security and other archives carry
# other labels, and suites like bookworm-updates only add to a release.
targets=$(apt-get indextargets --format '$(REPO_URI) $(CODENAME)' 'Origin: Debian' \
  'Label: Debian' 'Identifier: Packages' | sort -u)
mirror=$(awk '{ print $1 }' <<<"$targets" | head -n 1)
[[ -n "$mirror" ]] || fail "no Debian mirror among this system's apt sources (after apt-get update)"

release=${1:-$(awk '$2 !~ /-/ { print $2 }' <<<"$targets" | head -n 1)}
[[ "$release" =~ ^[a-z][a-z0-9-]*$ ]] || fail "'$release' is not a Debian release name"

# The release's own name, from its Release file on the mirror: this tells an unknown release at
# once, and caches 'stable' under the release it stands for today.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
/usr/lib/apt/apt-helper download-file "${mirror%/}/dists/$release/Release" "$scratch/Release" \
  >"$scratch/log" 2>&1 || fail "the mirror $mirror has no release '$release'"
codename=$(sed -n 's/^Codename: *//p' "$scratch/Release")
[[ -n "$codename" ]] || fail "the Release file of '$release' on $mirror names no codename"

# A base made from this system's mirror trusts its dates as this system's apt does (a mirror whose
# unstable suite is past its Valid-Until date is used only where apt was told to accept it);
# options given on the command line of the caller come in through PLIMO_APTOPT, one per line.
aptopts=()
eval "$(apt-config shell valid_until Acquire::Check-Valid-Until check_date Acquire::Check-Date)"
[[ "${valid_until:-}" == false ]] && aptopts+=(--aptopt='Acquire::Check-Valid-Until "false"')
[[ "${check_date:-}" == false ]] && aptopts+=(--aptopt='Acquire::Check-Date "false"')
while IFS= read -r option; do
  [[ -n "$option" ]] && aptopts+=(--aptopt="$option")
done <<<"${PLIMO_APTOPT:-}"

# A base made with extra apt options is cached apart from the plain one.
tarball=$cache/$codename.tar.gz
if ((${#aptopts[@]})); then
  tarball=$cache/$codename-$(printf '%s\n' "${aptopts[@]}" | sha256sum | cut -c1-8).tar.gz
fi
if [[ ! -s "$tarball" ]] || [[ -n "$(find "$tarball" -mtime +6)" ]]; then
  mkdir -p "$cache"
  echo "making a bare $codename from $mirror in $tarball" >&2
  # mmdebstrap hands apt a pipe by its number for a shell to write to (`cat >&N`), and dash takes
  # only one digit there: with file descriptors inherited from the caller still open (ctest leaves
  # some to its tests) the pipe's number reaches 10 and apt's download fails with "Bad fd
  # number". So mmdebstrap starts with none open but the standard three.
  (
    for fd in $(ls /proc/"$BASHPID"/fd); do
      ((fd > 2 && fd != 255)) && eval "exec $fd>&-"
    done
    exec mmdebstrap --quiet --variant=minbase --mode=root "${aptopts[@]}" "$codename" \
      "${tarball%.tar.gz}.new.tar.gz" "$mirror"
  ) >"$scratch/log" 2>&1 || {
    tail -n 20 "$scratch/log" >&2
    rm -f "${tarball%.tar.gz}.new.tar.gz"
    fail "mmdebstrap could not make $codename (its last lines are above)"
  }
  mv "${tarball%.tar.gz}.new.tar.gz" "$tarball"
fi
printf '%s\n' "$tarball" "$mirror" "$codename"
