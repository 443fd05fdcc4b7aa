#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them, each for the given time.
# usage: scripts/fuzz.sh [seconds, default 60] [records|pages|oxt, default all]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DOXU_BUILD_FUZZ=ON -DOXU_BUILD_TESTS=OFF >/dev/null
seconds="${1:-60}"
targets="${2:-records pages oxt}"
for target in $targets; do
  case "$target" in
    records) binary=fuzz_record_reader; seeds=tests/fixtures/displaylist/elements ;;
    pages) binary=fuzz_page_reader; seeds=tests/fixtures/displaylist/document ;;
    oxt) binary=fuzz_oxt_source; seeds=tests/fixtures/generator ;;
    *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
  esac
  cmake --build build-fuzz --target "$binary" -j "${OXU_JOBS:-3}"
  mkdir -p "build-fuzz/corpus/$target"
  cp "$seeds"/*.dl "$seeds"/*.zdl "$seeds"/*.oxt "build-fuzz/corpus/$target/" 2>/dev/null || true
  "./build-fuzz/bin/$binary" -max_total_time="$seconds" -max_len=4096 "build-fuzz/corpus/$target"
done
