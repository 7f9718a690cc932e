#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copies the project's tracked files, as they are in the working tree, into a new folder, so that
# nothing from build folders or other leftovers slips into a package or a clean-release run.
# Outside a git checkout (or where git is missing) it copies the tree without its build folder.
# Usage: copy_tree.sh DEST   (DEST must not exist yet)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest=$1
mkdir "$dest"
if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z | while IFS= read -r -d '' file; do
    if [[ -e "$root/$file" || -L "$root/$file" ]]; then printf '%s\0' "$file"; fi
  done | tar -C "$root" --null -T - -cf - | tar -C "$dest" -xf -
else
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$dest" -xf -
fi
