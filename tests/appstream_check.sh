#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs AppStream's validator on the game's metadata, or reads the hints of a catalogue composed
# from it, and fails on any remark but the few that are right for this game. What the tools say
# is read from their machine-readable reports by appstream_report.pl, never from the text they
# print for people, so it holds whatever the layout of the release's AppStream.
# Usage: appstream_check.sh validate METAINFO_FILE   (appstreamcli validate)
#        appstream_check.sh validate-tree ROOT       (appstreamcli validate-tree, as on a package)
#        appstream_check.sh hints HINTS_YAML         (the hints file of appstreamcli compose)
# Prints the remarks it let through; fails with the others, or when it cannot read a report.
set -euo pipefail
kind=${1:-}
target=${2:-}
reader=$(dirname "$0")/appstream_report.pl
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ -n "$target" && "$kind" =~ ^(validate|validate-tree|hints)$ ]] ||
  fail "usage: appstream_check.sh validate|validate-tree|hints FILE_OR_ROOT"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The remarks let through, and no others:
# - url-homepage-missing: the project has no public home page yet, and no address that does not
#   exist may stand in for one; a <url type="homepage"> goes in once it has one.
# - unknown-tag, about "developer": validators from before the <developer> block know only the
#   <developer_name> it replaced, which software centres today read from the block and newer
#   validators report as deprecated, so no one file is silent on both; the block is written.
# Pedantic hints are left aside, as the validator's --strict does: the one given is about the
# capitals in the id org.plimo.Plimo, the id desktops and compositors know the game by. An
# error is never let through.
judge() {
  local what=$1 severity tag hint remark unwanted="" allowed=""
  while read -r severity tag hint; do
    [[ -n "$severity" ]] || continue
    remark="$severity $tag${hint:+ $hint}"
    case "$remark" in
      error\ *) unwanted+="$remark"$'\n' ;;
      pedantic\ *) ;;
      *" url-homepage-missing" | *" url-homepage-missing "* | *" unknown-tag developer")
        allowed+="$remark; "
        ;;
      *) unwanted+="$remark"$'\n' ;;
    esac
  done <<<"$2"
  [[ -z "$unwanted" ]] || fail "$what:"$'\n'"$unwanted"
  if [[ -n "$allowed" ]]; then
    echo "$what: let through: ${allowed%; }"
  else
    echo "$what: no remark"
  fi
}

if [[ "$kind" == hints ]]; then
  remarks=$(perl "$reader" hints "$target") || fail "cannot read appstreamcli compose's hints"
  judge "appstreamcli compose" "$remarks"
  exit 0
fi
status=0
appstreamcli "$kind" --no-net --format=yaml "$target" >"$scratch/report" 2>"$scratch/stderr" ||
  status=$?
[[ ! -s "$scratch/stderr" ]] ||
  fail "appstreamcli $kind (status $status) wrote to stderr: $(cat "$scratch/stderr")"
# A validator with nothing at all to say may print nothing; only then is an empty report read as
# a clean one.
if [[ ! -s "$scratch/report" ]]; then
  ((status == 0)) || fail "appstreamcli $kind failed with status $status and no report"
  echo "appstreamcli $kind: no remark"
  exit 0
fi
remarks=$(perl "$reader" validate "$scratch/report") ||
  fail "cannot read appstreamcli $kind's report (status $status):"$'\n'"$(cat "$scratch/report")"
judge "appstreamcli $kind" "$remarks"
