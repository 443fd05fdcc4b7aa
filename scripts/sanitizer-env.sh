# Sourced by `./oxu sanitize` and `./oxu fuzz`: sanitizer findings end the process with a report
# and a stack, and leak reports leave out only what the system libraries named in
# scripts/lsan-system.supp keep for the life of the process.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1:suppressions=$root/scripts/asan-system.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-system.supp:print_suppressions=0
