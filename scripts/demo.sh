#!/usr/bin/env bash
# The demonstration: runs the demo host on a generated sample and says what it shows.
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/bin/oxu-demo"
