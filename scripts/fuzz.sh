#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs the record reader's.
# usage: scripts/fuzz.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DOXU_BUILD_FUZZ=ON -DOXU_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_record_reader -j "${OXU_JOBS:-3}"
mkdir -p build-fuzz/corpus/records
cp tests/fixtures/displaylist/elements/* build-fuzz/corpus/records/
./build-fuzz/bin/fuzz_record_reader -max_total_time="${1:-60}" -max_len=4096 \
    build-fuzz/corpus/records
