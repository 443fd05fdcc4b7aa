# The steps the host checks share, sourced with $work set: a fresh work folder, a failure that
# ends the check, and a run that must end with a given exit status (its output in $work).
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAILED: $*" >&2; exit 1; }
expect_exit() {
  want=$1; shift
  "$@" >"$work/out.log" 2>"$work/err.log"
  got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(cat "$work/err.log")"
}
