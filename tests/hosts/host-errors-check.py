#!/usr/bin/env python3
"""Every host in the build's program folder meets bad command lines and bad input files alike.

usage: host-errors-check.py BIN_DIR WORK_DIR

For each host: --help prints its usage with its exit statuses on standard output and --version
its name and version, both with status 0; no arguments and an unknown option give one line on
standard error, the usage or the problem and where to read more, with status 2; a missing
file, a folder, a 0-byte file, a file it may not read and a file of another format each give
exactly one line on standard error (besides the warnings a refusal prints after it) that names
the file and the reason in the hosts' words, and a non-zero status; no host aborts or dies of a
signal. A missing file named "--version.pdf", given after "--" (which ends the options of
every host), is refused as a missing file rather than taken for an option. The unreadable file is read as the user 'nobody' when this runs as root (through
setpriv); without setpriv that row is skipped with a message. A program in the folder that the
table below does not know fails the check, so a new host gets its row.
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

from check_failures import fail, finish

NOBODY = 65534

# How each host is given a file: its arguments with {in} for the file and {out} for an output
# in the work folder, and the file of another format it gets ("png" or "pdf"). A host whose
# input is a folder (oxu-rc) names the reasons it gives instead of the file rows' usual ones; a
# host whose reader tells another format in its own words names them ("other-reason").
HOSTS = {
    "dldump": {"args": ["{in}"], "other": "png"},
    "oxu-changemark-report": {"args": ["{in}", "{out}.xml", "{out}.rtf"], "other": "png"},
    "oxu-controls": {"args": ["--png", "{in}"], "rows": ["missing-folder", "folder"]},
    "oxu-csf": {"args": ["info", "{in}"], "other": "png"},
    # A build tool of the platform layer, whose own arguments name only the build's files.
    "oxu-dispgen": {"args": ["-o", "{out}", "{in}"], "other": "png", "no-dash-row": True},
    # Its file is the launch parameters; no server is asked when the file is refused.
    "oxu-dms": {"args": ["{in}", "markuplist"], "other": "png"},
    "oxu-export": {"args": ["{in}", "--tiff", "{out}.tif"], "other": "unknown"},
    "oxu-find": {"args": ["word", "{in}"], "other": "png"},
    # Recognised formats go to the print-based loader: another format here is one nobody recognises.
    "oxu-convert": {"args": ["{in}", "{out}"], "other": "unknown"},
    "oxu-generate": {"args": ["{in}", "{out}"], "other": "unknown"},
    "oxu-host": {"args": ["{in}"], "other": "png"},
    # Its file is the launch parameters; the URL is never asked for when the file is refused.
    "oxu-http": {"args": ["--params", "{in}", "get", "http://127.0.0.1:9/"], "other": "png"},
    "oxu-integration": {"args": ["{in}"], "other": "png"},
    "oxu-markup-convert": {"args": ["{in}", "{out}.xml"], "other": "png"},
    "oxu-open": {"args": ["{in}"], "other": "unknown"},
    "oxu-pdfcolor": {"args": ["--function", "{in}", "1", "0.5"], "other": "png"},
    "oxu-pdfcopy": {"args": ["{in}", "{out}.pdf"], "other": "png"},
    "oxu-pdfdecode": {"args": ["{in}", "1"], "other": "png"},
    "oxu-pdffilter": {"args": None, "why": "reads standard input only"},
    "oxu-pdfimage": {"args": ["{in}", "1", "-o", "{out}.png"], "other": "png"},
    "oxu-pdfwrite": {"args": None, "why": "reads no file: it writes its own sample"},
    "oxu-pdfinfo": {"args": ["{in}"], "other": "png"},
    "oxu-pdfshade": {"args": ["{in}", "1", "-o", "{out}.png"], "other": "png"},
    "oxu-pdfrender": {"args": ["{in}", "-o", "{out}.png"], "other": "png"},
    "oxu-rasterconv": {"args": ["{in}", "{out}.png"], "other": "pdf"},
    "oxu-rc": {"args": ["-o", "{out}.cpp", "{in}"], "other": "png", "folder-input": True, "no-dash-row": True},
    "oxu-reasons": {"args": ["{in}"], "other": "png", "folder-input": True},
    "oxu-print": {"args": ["{in}"], "other": "unknown"},
    "oxu-redact": {"args": ["--pattern", "word", "{in}", "-o", "{out}"], "other": "png"},
    "oxu-render": {"args": ["{in}", "-o", "{out}.png"], "other": "unknown"},
    "oxu-textdiff": {"args": ["{in}", "{in}"], "other": "png"},
    # Its document reader names the bytes that are not text.
    "oxu-uidoc": {"args": ["{in}"], "other": "png", "other-reason": ("not valid UTF-8",)},
    # A file of another format is the viewer's to refuse, in its error dialog on the X display.
    "oxu-view": {"args": ["{in}"], "rows": ["missing", "folder", "empty", "unreadable"]},
    "oxu-widgets": {"args": ["--png", "{in}"], "rows": ["missing-folder", "folder"]},
}

# The words the reason of each row holds.
REASONS = {
    "missing": ("no such file",),
    "missing-folder": ("no such folder",),
    "folder": ("is a folder",),
    "empty": ("is empty",),
    "unreadable": ("no permission",),
    "other": ("not a ", "is a ", "no loader is installed"),
}
FOLDER_INPUT_REASONS = {
    "missing": ("no such folder",),
    "folder": None,  # a folder is its input
    "empty": ("is a file, not a folder",),
    "unreadable": ("no permission",),
    "other": ("is a file, not a folder",),
}

def png_bytes():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0\xff\0\0")) + chunk(b"IEND", b"")


def pdf_bytes():
    return b"%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"


def hosts_in(bin_dir):
    names = []
    for name in sorted(os.listdir(bin_dir)):
        path = os.path.join(bin_dir, name)
        if name.startswith(("test_", "bench_")) or not os.path.isfile(path) or not os.access(path, os.X_OK):
            continue
        names.append(name)
    return names


def run(command, as_nobody, env, cwd=None):
    prefix = []
    if as_nobody:
        prefix = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]
    try:
        done = subprocess.run(prefix + command, stdin=subprocess.DEVNULL, capture_output=True, timeout=60, env=env,
                              cwd=cwd)
    except subprocess.TimeoutExpired:
        return None, "", "timed out"
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def check_usage(host, bin_dir, arguments, env, label):
    status, output, errors = run([os.path.join(bin_dir, host)] + arguments, False, env)
    lines = errors.splitlines()
    if status != 2:
        fail("%s %s: status %s, not 2 (%s)" % (host, label, status, errors.strip()[:200]))
    elif len(lines) != 1 or output:
        fail("%s %s: not one line on standard error alone: %r %r" % (host, label, errors[:300], output[:100]))
    elif not lines[0].startswith(("usage: " + host + " ", host + ": ")) or (host + " --help") not in lines[0]:
        fail("%s %s: the line neither gives the usage nor points to --help: %r" % (host, label, lines[0]))


def check_standard_options(host, bin_dir, env):
    status, output, errors = run([os.path.join(bin_dir, host), "--help"], False, env)
    if status != 0 or errors or not output.startswith("usage: " + host + " ") or "exit " not in output:
        fail("%s --help: status %s, usage and exit statuses not on standard output alone: %r %r"
             % (host, status, output[:200], errors[:200]))
    status, output, errors = run([os.path.join(bin_dir, host), "--version"], False, env)
    words = output.split()
    if status != 0 or errors or len(output.splitlines()) != 1 or len(words) != 2 or words[0] != host \
            or not all(part.isdigit() for part in words[1].split(".")):
        fail("%s --version: status %s, not \"%s VERSION\" on standard output alone: %r %r"
             % (host, status, host, output[:200], errors[:200]))


def reason_lines(host, errors):
    # The warnings a refusal prints after its own line are "HOST: warning N: ...".
    return [line for line in errors.splitlines() if line.strip() and not line.startswith(host + ": warning ")]


def after_double_dash(args):
    """The arguments with the file last but for the operands after it, behind "--": the options
    that followed the file come before the "--"."""
    at = args.index("{in}")
    options, operands = [], []
    rest = args[at + 1:]
    while rest:
        if rest[0].startswith("-"):
            options, rest = options + rest[:2], rest[2:]
        else:
            operands, rest = operands + rest[:1], rest[1:]
    return args[:at] + options + ["--", "{in}"] + operands


def check_file_row(host, bin_dir, spec, row, path, work, env, as_nobody):
    output = os.path.join(work, "out-" + host + "-" + row)
    template = after_double_dash(spec["args"]) if row == "dash" else spec["args"]
    arguments = [a.replace("{in}", path).replace("{out}", output) for a in template]
    status, _, errors = run([os.path.join(bin_dir, host)] + arguments, as_nobody, env, cwd=work)
    what = "%s (%s: %s)" % (host, row, " ".join(arguments))
    if status is None or status < 0 or status >= 128:
        fail("%s: status %s, aborted or killed: %s" % (what, status, errors.strip()[:300]))
        return
    if status == 0:
        fail("%s: status 0" % what)
    lines = reason_lines(host, errors)
    if len(lines) != 1:
        fail("%s: %d lines on standard error, not one: %r" % (what, len(lines), errors[:400]))
        return
    line = lines[0]
    reasons = (FOLDER_INPUT_REASONS if spec.get("folder-input") else REASONS)["missing" if row == "dash" else row]
    if row == "other" and "other-reason" in spec:
        reasons = spec["other-reason"]
    if not line.startswith(host + ": ") or path not in line:
        fail("%s: the line does not name the file: %r" % (what, line))
    elif not any(word in line for word in reasons):
        fail("%s: the line gives another reason than %s: %r" % (what, " or ".join(reasons), line))


def main():
    bin_dir, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # Open to 'nobody', who reads the unreadable file's row and writes its outputs here.
    os.chmod(work, 0o1777)
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_STATE_HOME=os.path.join(work, "state"), OXU_REGISTRY_DIR=os.path.join(work, "registry"))
    env.pop("DISPLAY", None)

    files = {
        "missing": os.path.join(work, "missing.zdl"),
        "missing-folder": os.path.join(work, "no-folder", "out.png"),
        "folder": os.path.join(work, "a-folder"),
        "empty": os.path.join(work, "empty.zdl"),
        "unreadable": os.path.join(work, "locked.zdl"),
        "unreadable-folder": os.path.join(work, "locked-folder"),
        "png": os.path.join(work, "picture.png"),
        "pdf": os.path.join(work, "document.pdf"),
        "unknown": os.path.join(work, "mystery.zzq"),
        # Relative to the work folder, where the hosts run: a name that begins with "--".
        "dash": "--version.pdf",
    }
    os.makedirs(files["folder"])
    open(files["empty"], "wb").close()
    with open(files["unreadable"], "wb") as out:
        out.write(png_bytes())
    os.chmod(files["unreadable"], 0)
    os.makedirs(files["unreadable-folder"])
    os.chmod(files["unreadable-folder"], 0)
    with open(files["png"], "wb") as out:
        out.write(png_bytes())
    with open(files["pdf"], "wb") as out:
        out.write(pdf_bytes())
    with open(files["unknown"], "wb") as out:
        out.write(b"\x00\x01\x02\x03\xfe\xfd\xfc\x7f\x00\x00\x11\x22")

    as_root = os.geteuid() == 0
    can_drop = not as_root or shutil.which("setpriv") is not None
    if not can_drop:
        print("skipped: the unreadable-file row needs setpriv (util-linux) to run as 'nobody' when root")

    hosts = hosts_in(bin_dir)
    unknown = [host for host in hosts if host not in HOSTS]
    for host in unknown:
        fail("%s: a program in %s with no row in this table" % (host, bin_dir))
    jobs = []
    with ThreadPoolExecutor(max_workers=4) as pool:
        for host in hosts:
            spec = HOSTS.get(host)
            if spec is None:
                continue
            jobs.append(pool.submit(check_usage, host, bin_dir, [], env, "without arguments"))
            jobs.append(pool.submit(check_usage, host, bin_dir, ["--no-such-option"], env, "with an unknown option"))
            jobs.append(pool.submit(check_standard_options, host, bin_dir, env))
            if spec["args"] is None:
                print("%s: file rows skipped: %s" % (host, spec["why"]))
                continue
            rows = spec.get("rows", ["missing", "folder", "empty", "unreadable", "other"])
            if "missing" in rows and not spec.get("no-dash-row"):
                rows = rows + ["dash"]
            for row in rows:
                if row == "unreadable" and not can_drop:
                    continue
                if spec.get("folder-input") and FOLDER_INPUT_REASONS.get(row, ()) is None:
                    continue
                path = files[spec["other"]] if row == "other" else files[row]
                if row == "unreadable" and spec.get("folder-input"):
                    path = files["unreadable-folder"]
                jobs.append(pool.submit(check_file_row, host, bin_dir, spec, row, path, work, env,
                                        row == "unreadable" and as_root))
        for job in jobs:
            job.result()
    return finish("host errors checked: %d hosts" % len(hosts))


if __name__ == "__main__":
    sys.exit(main())
