#!/usr/bin/env python3
"""oxu-host keeps no more of the events a control fires than `expect` can still ask for.

usage: event-book-check.py OXU_HOST SERVER_LIBRARY WORK_DIR

A script that never expects the events it makes (as one that opens and closes documents for as
long as it runs) leaves the host's memory where it was: after a warm-up, 40,000 events more
grow its resident memory by less than 256 KB (kept, they took over 1 MB). An event fired just before
its `expect` is still found.
"""
import os
import subprocess
import sys
import threading

from_here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(from_here, ".."))
from check_failures import fail, finish  # noqa: E402
from scratch_registry import fresh_registry  # noqa: E402

WARM_UP, ROUNDS = 5000, 40000
MOST_GROWTH_KB = 256


def child_environment(work):
    """The host's environment; under AddressSanitizer without its quarantine, which holds freed
    memory back on purpose and so would read as growth of the resident size."""
    env = dict(os.environ, HOME=work)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
    return env


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    host, server, work = sys.argv[1], sys.argv[2], sys.argv[3]
    registry = fresh_registry(host, server, work)
    child = subprocess.Popen([host, "--registry", registry, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, cwd=work, env=child_environment(work))

    def settle(lines):
        # The lines go from a thread of their own while their output is read here (the pipes
        # hold less than either), then one whose answer comes after everything before it.
        writer = threading.Thread(target=lambda: (child.stdin.write(lines + "get caption\n"), child.stdin.flush()))
        writer.start()
        for line in child.stdout:
            if line.startswith("caption ="):
                writer.join()
                return True
            if line.startswith("error"):
                fail("the host failed: " + line.strip())
        writer.join()
        return False

    before = resident_kb(child.pid) if settle("create OxuTest.TestControl\n" + 'call RaiseNamed "warm"\n' * WARM_UP) else 0
    after = resident_kb(child.pid) if settle('call RaiseNamed "more"\n' * ROUNDS) else 0
    if before == 0 or after == 0:
        fail("the host ended before the events were made")
    elif after - before >= MOST_GROWTH_KB:
        fail("%d events more grew the host by %d KB" % (ROUNDS, after - before))
    child.stdin.write('call RaiseNamed "last"\nexpect Named\n')
    child.stdin.close()
    output = child.stdout.read()
    if child.wait() != 0:
        fail("an expect for an event just fired failed: %s" % output[-300:])
    return finish("event book checked")


if __name__ == "__main__":
    sys.exit(main())
