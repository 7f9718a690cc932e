#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package builds from a clean copy of the tree and lintian finds no error and no warning
# in it; installed in a clean system its own tests (debian/tests) pass, and it installs, removes
# and purges without leaving anything behind. Its fields and dependencies are what debian/control
# and dh_shlibdeps make them, and are left to lintian and to the installed package's tests.
# Nothing is installed on this machine.
# Usage: package_test.sh. The checks of the installed package need root (for the clean systems);
# without it they are skipped with a message, and the build and the checks of the package file
# still run.
set -euo pipefail
# Run as a ctest test (the package tier), this inherits ctest's open files; the tools it starts in
# throwaway systems get only the standard three, as from a shell (piuparts's lsof, for one, can
# crash over inherited ones inside a chroot).
for fd in $(ls /proc/$$/fd); do
  ((fd > 2 && fd != 255)) && eval "exec $fd>&-"
done
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
log=$scratch/log
show_log_and_fail() {
  tail -n 40 "$log" >&2
  fail "$* (the end of its output is above)"
}

# The tracked files only: nothing from build folders or other leftovers can slip into the package.
tree=$scratch/plimo
bash "$root/scripts/copy_tree.sh" "$tree"

echo "== building the package from a copy of the tree in $scratch"
# The source package first, while the copy is clean, so that lintian checks debian/ as well.
(cd "$scratch" && dpkg-source --build plimo) >"$log" 2>&1 || show_log_and_fail "dpkg-source failed"
# With as many jobs as the suite's build was given, or this machine's cores.
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  dpkg-buildpackage -us -uc -b) >"$log" 2>&1 ||
  show_log_and_fail "dpkg-buildpackage failed"
shopt -s nullglob
debs=("$scratch"/plimo_*.deb)
changes=("$scratch"/plimo_*.changes)
dscs=("$scratch"/plimo_*.dsc)
shopt -u nullglob
((${#debs[@]} == 1 && ${#changes[@]} == 1 && ${#dscs[@]} == 1)) ||
  fail "expected one plimo .deb, .changes and .dsc, found: $(ls "$scratch")"
deb=${debs[0]}
echo "built $(basename "$deb")"

echo "== lintian --pedantic"
# Lintian from Debian 13 on runs AppStream's validator on the metadata and warns when it fails,
# which from AppStream 1.0 on it does on any warning; the one there is url-homepage-missing: the
# project has no public home page yet, and no address that does not exist may stand in for one.
# That tag is left out here, not overridden in the package, since Debian 12's lintian knows no
# such tag and reports an override of it as an error; tests/package/installed_check.sh, run on the
# installed metadata by the install test and by the package's autopkgtest, still fails on any
# remark of the validator's but that one.
suppress=()
tag=appstream-metadata-validation-failed
[[ -z "$(lintian-explain-tags "$tag" 2>/dev/null)" ]] || suppress=(--suppress-tags "$tag")
status=0
lint=$(lintian --pedantic --display-info "${suppress[@]}" "${changes[0]}" "${dscs[0]}" 2>&1) ||
  status=$?
lint=$(grep -v '^running with root privileges is not recommended!$' <<<"$lint" || true)
[[ -z "$lint" ]] || echo "$lint"
! grep -qE '^[EW]: ' <<<"$lint" || fail "lintian reports errors or warnings"
((status == 0)) || fail "lintian exited with $status"
echo "lintian: no error, no warning"

# The installed package is checked only in throwaway systems, never on this machine: autopkgtest
# runs debian/tests against it, and piuparts installs, removes and purges it and reports anything
# left behind or changed outside it. Both start from the same bare system of the release this
# machine runs. Their own ways of making one do not fit without changing this machine:
# autopkgtest's unshare backend maps users with `unshare --map-auto`, which needs an entry for
# root in /etc/subuid, and piuparts reads its mirror only from a one-line /etc/apt/sources.list,
# which a system configured with deb822 sources has not.
if (($(id -u) != 0)); then
  echo "SKIPPED: autopkgtest and piuparts run in clean chroots, which need root"
  exit 0
fi
base=$(bash "$root/scripts/debian_base.sh") || fail "no bare system to install the package in"
mapfile -t base <<<"$base"
tarball=${base[0]} mirror=${base[1]} codename=${base[2]}

echo "== autopkgtest in a clean $codename"
bash "$root/scripts/with_chroot.sh" "$tarball" bash -c \
  'autopkgtest --apt-upgrade --output-dir="$1" "$2" "$3" -- chroot "$PLIMO_CHROOT"' autopkgtest \
  "$scratch/autopkgtest" "$deb" "${dscs[0]}" >"$log" 2>&1 ||
  show_log_and_fail "autopkgtest failed (exit $?; its summary: $(cat "$scratch/autopkgtest/summary" 2>/dev/null))"
cat "$scratch/autopkgtest/summary"

echo "== piuparts in a clean $codename"
# piuparts mounts /proc and more in its own chroot; in a mount namespace of its own, none of that
# can outlive it. It also lists, with lsof, the processes that hold files in its chroot: with a
# /proc of its own namespace it sees its own alone, not whatever else runs beside the test (over
# which lsof in a chroot can die, and fail the check).
unshare --mount --propagation private --pid --fork --mount-proc piuparts --basetgz="$tarball" \
  --distribution="$codename" --mirror="$mirror main" --tmpdir="$scratch" "$deb" >"$log" 2>&1 || {
  sed -n '/ERROR:/,$p' "$log" | grep -v ' DEBUG: ' | head -n 40 >&2
  fail "piuparts failed (its errors are above)"
}
grep -E '(PASS|FAIL):' "$log" | sed 's/^[0-9.ms]* //'
