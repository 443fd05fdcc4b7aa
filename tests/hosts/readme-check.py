#!/usr/bin/env python3
"""Runs the commands of the README's "Using it" section as they are written, and checks each.

usage: readme-check.py SOURCE_DIR BUILD_DIR WORK_DIR

The commands run one by one in a fresh folder that links the checkout's build, res and tests
folders, as they would run from the checkout. Each command's status and output are checked
against the table below, in order; a command added to the README without its row here, or a row
whose command went, fails the check. The pictures written are checked with pngcheck when it is
installed, and the section's XML redaction script runs as well; what was redacted must be gone from every file of the burned packages, and the words
beside it still in their text index.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys

from check_failures import fail, finish

# (the program the command runs, its exit status, what its standard output holds, files it writes)
EXPECTED = [
    ("oxu-generate", 0, [r"res/demo/sample\.oxt: 3 pages published to \S*demo/Index\.xdl"], ["demo/Index.xdl"]),
    ("oxu-render", 0, [r"^page-2\.png: page 2, \d+ x \d+ pixels"], ["page-2.png"]),
    ("oxu-find", 0, [r"Kitchen", r"^result 3$"], []),
    ("oxu-find", 0, [r"123-45-6789", r"^result 3$"], []),
    ("oxu-redact", 0, [r"^created 1 skipped 0 changed 0 removed 0 flags 0x0$"], ["redacted/Index.xdl"]),
    ("oxu-find", 1, [r"^result 1$"], []),
    ("printf", 0, [], ["redaction.txt"]),
    ("oxu-redact", 0, [r"^created 3 skipped 0 changed 0 removed 0 flags 0x0$"], ["redacted-by-script/Index.xdl"]),
    ("printf", 0, [], ["security.xml"]),
    ("oxu-csf", 0, [], ["demo.csf"]),
    ("oxu-csf", 0, [r"^Rights: 0x[0-9A-F]+ .*Password", r"^Document: "], []),
    ("oxu-render", 0, [r"^sealed-page-1\.png: page 1, \d+ x \d+ pixels"], ["sealed-page-1.png"]),
    ("oxu-export", 0, [r"^demo\.tif: 3 document pages exported$"], ["demo.tif", "reasons.txt"]),
    ("oxu-export", 0, [r"^demo\.pdf: 3 document pages exported$"], ["demo.pdf"]),
    ("oxu-pdfinfo", 0, [r"^page 1: "], []),
]

def using_it_commands(readme):
    text = open(readme, encoding="utf-8").read()
    section = re.search(r"^## Using it\n(.*?)(?=^## )", text, re.S | re.M)
    if not section:
        fail("README.md has no \"Using it\" section")
        return []
    block = re.search(r"^```sh\n(.*?)^```", section.group(1), re.S | re.M)
    if not block:
        fail("the \"Using it\" section has no sh block")
        return []
    return [line for line in block.group(1).splitlines() if line.strip() and not line.lstrip().startswith("#")]


def xml_script(readme):
    """The section's example of a redaction script in XML, or None."""
    text = open(readme, encoding="utf-8").read()
    section = re.search(r"^## Using it\n(.*?)(?=^## )", text, re.S | re.M)
    block = section and re.search(r"^```xml\n(.*?)^```", section.group(1), re.S | re.M)
    return block.group(1) if block else None


def program_of(command):
    # The program the command's last pipeline stage runs.
    stage = command.split("|")[-1].split()[0]
    return os.path.basename(stage)


def files_holding(package, word):
    """The files of the package (gunzipped) that hold the word in UTF-8 or UTF-16LE."""
    holding = []
    for root, _, names in os.walk(package):
        for name in names:
            data = open(os.path.join(root, name), "rb").read()
            if data[:2] == b"\x1f\x8b":
                data = gzip.decompress(data)
            if word.encode() in data or word.encode("utf-16-le") in data:
                holding.append(name)
    return holding


def text_index_words(package):
    data = open(os.path.join(package, "Text.idx"), "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data.decode("utf-16-le", "ignore")


def main():
    source, build, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name, target in (("build", build), ("res", os.path.join(source, "res")), ("tests", os.path.join(source, "tests"))):
        os.symlink(os.path.abspath(target), os.path.join(work, name))
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_STATE_HOME=os.path.join(work, "state"))
    env.pop("DISPLAY", None)
    commands = using_it_commands(os.path.join(source, "README.md"))
    if len(commands) != len(EXPECTED):
        fail("the README has %d commands in \"Using it\", this check knows %d" % (len(commands), len(EXPECTED)))
    for command, (program, status, patterns, files) in zip(commands, EXPECTED):
        if program_of(command) != program:
            fail("%s: expected a command of %s here" % (command, program))
            continue
        done = subprocess.run(["bash", "-c", command], cwd=work, env=env, capture_output=True, timeout=120)
        output = done.stdout.decode("utf-8", "replace")
        if done.returncode != status:
            fail("%s: status %d, not %d: %s" % (command, done.returncode, status, done.stderr.decode()[:300]))
        for pattern in patterns:
            if not re.search(pattern, output, re.M):
                fail("%s: no %r in its output: %r" % (command, pattern, output[:300]))
        for name in files:
            path = os.path.join(work, name)
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                fail("%s: %s was not written" % (command, name))
            elif name.endswith(".png") and shutil.which("pngcheck"):
                if subprocess.run(["pngcheck", "-q", path], capture_output=True).returncode != 0:
                    fail("%s: pngcheck refuses %s" % (command, name))
    # The XML example runs as a script too: its terms and its zone (the visitor's line) burn out.
    script = xml_script(os.path.join(source, "README.md"))
    if script is None:
        fail("the \"Using it\" section has no XML redaction script")
    else:
        with open(os.path.join(work, "redaction.xml"), "w", encoding="utf-8") as out:
            out.write(script)
        done = subprocess.run([os.path.join(work, "build/bin/oxu-redact"), "--script", "redaction.xml", "demo/Index.xdl",
                               "-o", "redacted-by-xml"], cwd=work, env=env, capture_output=True, timeout=120)
        if done.returncode != 0 or b"created 3 skipped 0 changed 0 removed 0 flags 0x0" not in done.stdout:
            fail("the XML script: status %d: %r" % (done.returncode, (done.stdout + done.stderr)[:300]))
    for package, gone in (("redacted", ["123-45-6789"]), ("redacted-by-script", ["123-45-6789", "Kitchen", "Dining"]),
                          ("redacted-by-xml", ["123-45-6789", "Visitor", "Kitchen", "Dining"])):
        folder = os.path.join(work, package)
        if not os.path.isdir(folder):
            continue
        words = text_index_words(folder)
        for word in gone:
            if word in words or files_holding(folder, word):
                fail("%s: %r is still in %s" % (package, word, files_holding(folder, word) or "Text.idx"))
        if "Living" not in words:
            fail("%s: the words not redacted went too" % package)
    return finish("README commands checked: %d" % len(commands))


if __name__ == "__main__":
    sys.exit(main())
