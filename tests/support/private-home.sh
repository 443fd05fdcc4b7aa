#!/bin/sh
# private-home.sh COMMAND [ARGUMENT...]: runs a check that ctest starts as a command with a home
# of its own, as the GoogleTest programs get theirs (PrivateHomeMain.cpp): HOME and the XDG
# folders point into a new private folder under the temporary folder, removed when it ends, and
# the OCR it starts works on one thread.
# Exit status: the command's.
root=$(mktemp -d "${TMPDIR:-/tmp}/oxu-home-XXXXXX") || exit 1
mkdir -m 700 "$root/runtime"
status=0
env -u USERPROFILE OMP_THREAD_LIMIT=1 HOME="$root" XDG_CONFIG_HOME="$root/.config" \
  XDG_STATE_HOME="$root/.local/state" XDG_CACHE_HOME="$root/.cache" XDG_DATA_HOME="$root/.local/share" \
  XDG_RUNTIME_DIR="$root/runtime" "$@" || status=$?
rm -rf "$root"
exit "$status"
