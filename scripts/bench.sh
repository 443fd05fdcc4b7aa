#!/usr/bin/env bash
# Runs every benchmark program that the build produced (bench/ sources are named bench_*).
# The programs and the hosts they time keep their settings, registry and caches in a home of
# the run's own, so a benchmark leaves nothing in the user's.
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
home="$PWD/$BUILD_DIR/bench-home"
rm -rf "$home"
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
       XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state"
shopt -s nullglob
ran=0
for b in "$BUILD_DIR"/bin/bench_*; do
  echo "== $(basename "$b")"
  "$b"
  ran=1
done
[ "$ran" = 1 ] || echo "no benchmarks built yet"
