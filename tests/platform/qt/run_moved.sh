#!/usr/bin/env bash
# Runs a copy of a test program from a temporary folder, with the source tree
# (and the build inside it) hidden behind an empty folder in a mount namespace of
# its own: what a moved or installed build finds at run time.
#   run_moved.sh <test program> <source tree> [test program arguments...]
# Exit 77 (skipped) when no mount namespace can be made (needs root).
set -uo pipefail
program=$1 tree=$2
shift 2
copy_dir=$(mktemp -d)
trap 'rm -rf "$copy_dir"' EXIT
cp "$program" "$copy_dir/"
copy="$copy_dir/$(basename "$program")"
unshare -m true 2>/dev/null || { echo "no mount namespace here"; exit 77; }
# shellcheck disable=SC2016  # expanded by the inner shell, $0 being the tree
exec unshare -m sh -c 'mount -t tmpfs none "$0" || exit 77; [ -z "$(ls -A "$0")" ] || exit 1; exec "$@"' \
  "$tree" "$copy" "$@"
