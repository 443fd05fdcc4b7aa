#!/usr/bin/env bash
# Runs every benchmark program that the build produced (bench/ sources are named bench_*).
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
shopt -s nullglob
ran=0
for b in "$BUILD_DIR"/bin/bench_*; do
  echo "== $(basename "$b")"
  "$b"
  ran=1
done
[ "$ran" = 1 ] || echo "no benchmarks built yet"
