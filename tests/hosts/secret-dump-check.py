#!/usr/bin/env python3
"""A host that reads a password keeps itself out of core dumps before it reads it.

usage: secret-dump-check.py BIN_DIR WORK_DIR

Each host below is given its password on standard input, which is held open: while it waits
for the line (and ever after) its core-file limit is 0 and it is not dumpable. Linux shows the
first in /proc/PID/limits; the second makes the kernel hand /proc/PID/ to root, so the host runs
as 'nobody' (through setpriv) when this runs as root, and /proc/PID/status must then belong to
root, not to the host's user.
"""
import os
import shutil
import subprocess
import sys
import time

from check_failures import fail, finish

NOBODY = 65534

# Each host's arguments, {doc} a PDF, {csf} a file with a secure container's tag, {out} an output.
HOSTS = {
    "oxu-host": ["-"],
    "oxu-render": ["{doc}", "--password-file", "-", "-o", "{out}.png"],
    "oxu-pdfinfo": ["{doc}", "--password-file", "-"],
    "oxu-pdfcopy": ["{doc}", "{out}.pdf", "--password-file", "-"],
    "oxu-csf": ["info", "{csf}", "--password-file", "-"],
}


def core_limits(pid):
    with open("/proc/%d/limits" % pid) as limits:
        for line in limits:
            if line.startswith("Max core file size"):
                return line.split()[4:6]
    return None


def real_uid(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("Uid:"):
                return int(line.split()[1])
    return None


def check(host, bin_dir, arguments, work, as_nobody):
    prefix = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] if as_nobody else []
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_STATE_HOME=os.path.join(work, "state"), OXU_REGISTRY_DIR=os.path.join(work, "registry"))
    env.pop("DISPLAY", None)
    child = subprocess.Popen(prefix + [os.path.join(bin_dir, host)] + arguments, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, cwd=work)
    user = NOBODY if as_nobody else os.getuid()
    guarded = False
    limits = None
    deadline = time.monotonic() + 20
    # Until the host has read its arguments and reached the password: the ownership of its /proc
    # folder changes the moment it stops being dumpable. A process whose user setpriv has just
    # changed is not dumpable either until its exec of the host completes, so the host is taken
    # as guarded only once its core limits are down too.
    undumpable = False
    while time.monotonic() < deadline and child.poll() is None:
        try:
            owner = os.stat("/proc/%d/status" % child.pid).st_uid
            limits = core_limits(child.pid)
            # Not setpriv still running as root before it becomes the host.
            running = os.path.basename(os.readlink("/proc/%d/exe" % child.pid)) == host and real_uid(child.pid) == user
        except OSError:
            break
        undumpable = running and owner == 0 and user != 0
        if undumpable and limits == ["0", "0"]:
            guarded = True
            break
        time.sleep(0.05)
    if not guarded and not undumpable:
        fail("%s: still dumpable while it waits for its password (%s)" % (host, "exited" if child.poll() is not None else "running"))
    elif not guarded:
        fail("%s: core file size limits %s, not 0 0" % (host, limits))
    try:
        child.stdin.write(b"secret\n")
        child.stdin.close()
    except BrokenPipeError:
        pass
    try:
        child.wait(timeout=60)
    except subprocess.TimeoutExpired:
        child.kill()
        fail("%s: did not end once its input closed" % host)
    child.stderr.close()


def main():
    bin_dir, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.chmod(work, 0o1777)
    as_root = os.geteuid() == 0
    if as_root and shutil.which("setpriv") is None:
        print("skipped: setpriv (util-linux) is missing, needed to run the hosts as 'nobody'")
        return 77
    files = {"{doc}": os.path.join(work, "document.pdf"), "{csf}": os.path.join(work, "sealed.csf"),
             "{out}": os.path.join(work, "out")}
    with open(files["{doc}"], "wb") as out:
        out.write(b"%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n")
    with open(files["{csf}"], "wb") as out:
        out.write(b"OXSCF" + bytes(64))
    for host, arguments in HOSTS.items():
        for name, path in files.items():
            arguments = [a.replace(name, path) for a in arguments]
        check(host, bin_dir, arguments, work, as_root)
    return finish("secret hosts checked: %d hosts" % len(HOSTS))


if __name__ == "__main__":
    sys.exit(main())
