#!/usr/bin/env python3
"""What a line of an oxu-host script prints is out before the next line runs.

usage: output-flush-check.py OXU_HOST SERVER_LIBRARY WORK_DIR

A script read from a file reads a property and then waits a minute in real time for an event
that does not come, as a script on a display waits for a person: whoever reads the host's output
finds the property's value while the host still waits (held in the host's buffer, it came only
with the next event or at the end).
"""
import os
import select
import subprocess
import sys
import time

from_here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(from_here, ".."))
from check_failures import fail, finish  # noqa: E402
from scratch_registry import fresh_registry  # noqa: E402


def main():
    host, server, work = sys.argv[1], sys.argv[2], sys.argv[3]
    registry = fresh_registry(host, server, work)
    script = os.path.join(work, "wait.txt")
    with open(script, "w") as out:
        out.write("create OxuTest.TestControl\nget caption\nexpect Clicked 60000\n")
    child = subprocess.Popen([host, "--clock", "real", "--registry", registry, script], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, cwd=work, env=dict(os.environ, HOME=work))
    # The pipe is read as it fills, without a buffer of this side's own.
    deadline = time.monotonic() + 30
    seen = b""
    while b"caption =" not in seen and time.monotonic() < deadline:
        ready, _, _ = select.select([child.stdout], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(child.stdout.fileno(), 4096) if ready else b""
        if not chunk:
            break
        seen += chunk
    if b"caption =" not in seen:
        fail("the value read came not while the host waited: %r" % seen.decode(errors="replace"))
    elif child.poll() is not None:
        fail("the host ended before it waited")
    child.kill()
    child.wait()
    return finish("output checked")


if __name__ == "__main__":
    sys.exit(main())
