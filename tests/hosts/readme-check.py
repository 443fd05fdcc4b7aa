#!/usr/bin/env python3
"""Runs the commands the README and docs/programs.md show, as they are written, and checks each.

usage: readme-check.py SOURCE_DIR BUILD_DIR WORK_DIR PRIVATE_SPOOLER

Each block runs one command at a time in a fresh folder that looks like the checkout: `src`,
`res` and `tests` link the checkout's, and `build` holds links to the build's programs, libraries
and generated sources and a `demo` folder made here as `./oxu demo` makes it (the package and its
security settings), so the check needs no run of the demonstration first. Each command's status
and output are checked against the tables below, in order; a command added to a block without its
row here, or a row whose command went, fails the check. "Try it" runs twice in a row, as a reader
may run it again. The pictures written are checked with pngcheck, the PDF with
pdftotext: what a blockout covers is gone from it, the words beside it are there. The README's
print command runs against a private print spooler (PRIVATE_SPOOLER), whose PDF printer shows
that the job came; the script of "Embed the viewer" runs whole, and its C++ is compiled with the
README's own compile command (the include folders it names) and run. The redacted packages are read
file by file: what was redacted is in none of them, and the words beside it are still in their
text index.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys

from check_failures import fail, finish

# The README's "Try it": (the program the command runs, its exit status, what its standard output
# holds, files it writes[, what its standard error holds]).
TRY_IT = [
    ("rm", 0, [], []),
    ("oxu-render", 0, [r"^try-it/page-2\.png: page 2, \d+ x \d+ pixels"], ["try-it/page-2.png"]),
    ("oxu-find", 0, [r"^page 1, characters \d+-\d+: Kitchen$"], []),
    ("oxu-redact", 0, [r"^created 1 skipped 0 changed 0 removed 0 flags 0x0$"], ["try-it/redacted/Index.xdl"]),
    ("oxu-find", 1, [r"\A\Z"], [], [r"\Ano match for \[:ssn:\] in try-it/redacted/Index\.xdl\n\Z"]),
    ("oxu-csf", 0, [], ["try-it/sealed.csf"]),
    ("oxu-render", 0, [r"^try-it/sealed-page-1\.png: page 1, \d+ x \d+ pixels"], ["try-it/sealed-page-1.png"]),
    ("oxu-export", 0, [r"^try-it/demo\.pdf: 3 document pages exported$"], ["try-it/demo.pdf"]),
    ("oxu-pdfrender", 0, [], ["try-it/demo-pdf-page-1.png"]),
    ("oxu-print", 0, [], []),
    ("oxu-changemark-report", 0, [r"^1 changemarks$"], ["try-it/changemarks.rtf"]),
]

# The longer session of docs/programs.md, on a package of its own in demo/.
SESSION = [
    ("oxu-generate", 0, [r"res/demo/sample\.oxt: 3 pages published to \S*demo/Index\.xdl"], ["demo/Index.xdl"]),
    ("oxu-render", 0, [r"^page-2\.png: page 2, \d+ x \d+ pixels"], ["page-2.png"]),
    ("oxu-find", 0, [r"^page 1, characters \d+-\d+: Kitchen$"], []),
    ("oxu-find", 0, [r"^page \d+, characters \d+-\d+: 123-45-6789$"], []),
    ("oxu-redact", 0, [r"^created 1 skipped 0 changed 0 removed 0 flags 0x0$"], ["redacted/Index.xdl"]),
    ("oxu-find", 1, [r"\A\Z"], [], [r"\Ano match for \[:ssn:\] in redacted/Index\.xdl\n\Z"]),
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


def section(path, heading):
    text = open(path, encoding="utf-8").read()
    found = re.search(r"^## " + re.escape(heading) + r"\n(.*?)(?=^## |\Z)", text, re.S | re.M)
    if not found:
        fail("%s has no \"%s\" section" % (path, heading))
    return found.group(1) if found else ""


def block(text, language):
    found = re.search(r"^```" + language + r"\n(.*?)^```", text, re.S | re.M)
    return found.group(1) if found else None


def commands(path, heading):
    code = block(section(path, heading), "sh")
    if code is None:
        fail("the \"%s\" section of %s has no sh block" % (heading, path))
        return []
    return [line for line in code.splitlines() if line.strip() and not line.lstrip().startswith("#")]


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


def checkout_like(source, build, work):
    """A folder that looks like the checkout after `./oxu demo`."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "build"))
    for name in ("src", "res", "tests"):
        os.symlink(os.path.join(source, name), os.path.join(work, name))
    for name in ("bin", "lib", "src"):
        os.symlink(os.path.join(build, name), os.path.join(work, "build", name))


def environment(work):
    home = os.path.join(work, "home")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_STATE_HOME=os.path.join(home, ".local/state"))
    env.pop("DISPLAY", None)
    return env


def make_demo_files(work, env):
    """What "Try it" takes from build/demo, made as scripts/demo.sh makes it."""
    demo = os.path.join(work, "build", "demo")
    done = subprocess.run(["build/bin/oxu-generate", "res/demo/sample.oxt", "build/demo", "--thumbnails", "2",
                           "--page-sizes"], cwd=work, env=env, capture_output=True, timeout=120)
    if done.returncode != 0:
        fail("the demonstration's package: %r" % (done.stdout + done.stderr)[:300])
    demo_script = open(os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "demo.sh"), encoding="utf-8").read()
    security = re.search(r"printf '(<CSFSecurity>.*?</CSFSecurity>)\\n' >\"\$OUT/security.xml\"", demo_script)
    if not security:
        fail("scripts/demo.sh no longer writes $OUT/security.xml as this check expects")
        return
    with open(os.path.join(demo, "security.xml"), "w", encoding="utf-8") as out:
        out.write(security.group(1) + "\n")


def run_block(name, listed, expected, work, env, spooler):
    if len(listed) != len(expected):
        fail("%s has %d commands, this check knows %d" % (name, len(listed), len(expected)))
    for command, (program, status, patterns, files, *error_patterns) in zip(listed, expected):
        if program_of(command) != program:
            fail("%s: expected a command of %s here" % (command, program))
            continue
        argv = ["bash", "-c", command]
        if program == "oxu-print":
            if not spooler:
                fail("%s: no private print spooler to print on" % command)
                continue
            os.makedirs(os.path.join(work, "print"), exist_ok=True)
            argv = [spooler, os.path.join(work, "print")] + argv
        done = subprocess.run(argv, cwd=work, env=env, capture_output=True, timeout=300)
        output = done.stdout.decode("utf-8", "replace")
        errors = done.stderr.decode("utf-8", "replace")
        if program == "oxu-print" and done.returncode == 1 and b"is missing" in done.stderr and not os.environ.get("CI"):
            print("skipped, no print spooler here: %s" % command)
            continue
        if done.returncode != status:
            fail("%s: status %d, not %d: %s" % (command, done.returncode, status, done.stderr.decode()[:300]))
        for pattern in patterns:
            if not re.search(pattern, output, re.M):
                fail("%s: no %r in its output: %r" % (command, pattern, output[:300]))
        for pattern in (error_patterns[0] if error_patterns else []):
            if not re.search(pattern, errors, re.M):
                fail("%s: no %r on its standard error: %r" % (command, pattern, errors[:300]))
        for file_name in files + (["print/Office.pdf"] if program == "oxu-print" else []):
            path = os.path.join(work, file_name)
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                fail("%s: %s was not written" % (command, file_name))
            elif file_name.endswith(".png") and shutil.which("pngcheck"):
                if subprocess.run(["pngcheck", "-q", path], capture_output=True).returncode != 0:
                    fail("%s: pngcheck refuses %s" % (command, file_name))


def check_pdf_text(work):
    """The exported PDF: the words under the markup file's blockouts are gone, the others there."""
    pdf = os.path.join(work, "try-it", "demo.pdf")
    if not os.path.isfile(pdf) or not shutil.which("pdftotext"):
        return
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True).stdout.decode("utf-8", "replace")
    for covered in ("Kitchen", "Pool"):
        if covered.lower() in text.lower():
            fail("demo.pdf: %r, under a blockout, is in its text" % covered)
    if "Living" not in text:
        fail("demo.pdf: the words beside the blockouts went too: %r" % text[:200])


def check_embedding(source, work, env):
    """The script of "Embed the viewer", run whole."""
    code = block(section(os.path.join(source, "README.md"), "Embed the viewer"), "sh")
    if code is None:
        fail("\"Embed the viewer\" has no sh block")
        return
    done = subprocess.run(["bash", "-c", code], cwd=work, env=env, capture_output=True, timeout=300)
    output = done.stdout.decode("utf-8", "replace")
    for pattern in (r"^event FileLoaded ", r"^TotalPages = 3$", r"^CurrentPageNumber = 2$"):
        if done.returncode != 0 or not re.search(pattern, output, re.M):
            fail("Embed the viewer: status %d, no %r in %r %r" % (done.returncode, pattern, output[-400:],
                                                                   done.stderr.decode()[-300:]))
    picture = os.path.join(work, "viewer-page-2.png")
    if not os.path.isfile(picture) or os.path.getsize(picture) == 0:
        fail("Embed the viewer: viewer-page-2.png was not written")


def check_cpp(source, work, env):
    """The C++ of "Embed the viewer", compiled as the body of a program by the README's command
    and run."""
    text = section(os.path.join(source, "README.md"), "Embed the viewer")
    code = block(text, "cpp")
    compile_command = next((found for found in re.findall(r"^```sh\n(.*?)^```", text, re.S | re.M)
                            if found.startswith("g++ ")), None)
    if code is None or compile_command is None:
        fail("\"Embed the viewer\" has no cpp block or no g++ command to build it")
        return
    with open(os.path.join(work, "embed.cpp"), "w", encoding="utf-8") as out:
        out.write('#include <cstdio>\n#include "OrlixClientXView_1.h"\n#include "platform/com/Bstr.h"\n'
                  '#include "platform/com/ole/ControlSite.h"\n#include "platform/kernel/modules.h"\n\n'
                  'int main() {\n' + code + '  std::printf("pages %d\\n", pages);\n}\n')
    # A sanitized build's libraries need the sanitizers' runtimes first in the program.
    sanitized = " -fsanitize=address,undefined" if "ASAN_OPTIONS" in os.environ else ""
    built = subprocess.run(["bash", "-c", compile_command.replace("g++ ", "g++" + sanitized + " ", 1)], cwd=work,
                           capture_output=True, timeout=300)
    if built.returncode != 0:
        fail("Embed the viewer: the C++ does not compile: %s" % built.stderr.decode()[:600])
        return
    done = subprocess.run([os.path.join(work, "embed")], cwd=work, env=env, capture_output=True, timeout=120)
    if done.returncode != 0 or b"pages 3" not in done.stdout:
        fail("Embed the viewer: the C++ program: status %d, %r" % (done.returncode, (done.stdout + done.stderr)[:300]))
    settings = os.path.join(env["XDG_CONFIG_HOME"], "OXU", "Orlix! Client 1", "ViewerConfig.xml")
    if not os.path.isfile(settings):
        fail("Embed the viewer: closing the control saved no %s" % settings)


def check_redacted(folder, gone):
    if not os.path.isdir(folder):
        return
    words = text_index_words(folder)
    for word in gone:
        if word in words or files_holding(folder, word):
            fail("%s: %r is still in %s" % (folder, word, files_holding(folder, word) or "Text.idx"))
    if "Living" not in words:
        fail("%s: the words not redacted went too" % folder)


def main():
    source, build, work = (os.path.abspath(path) for path in sys.argv[1:4])
    spooler = sys.argv[4]

    # The README's "Try it", after the demonstration's files.
    try_it = os.path.join(work, "try-it")
    checkout_like(source, build, try_it)
    env = environment(try_it)
    make_demo_files(try_it, env)
    listed = commands(os.path.join(source, "README.md"), "Try it")
    for run in ("", ", run again"):
        run_block("README.md's \"Try it\"" + run, listed, TRY_IT, try_it, env, spooler)
    check_pdf_text(try_it)
    check_redacted(os.path.join(try_it, "try-it", "redacted"), ["123-45-6789"])
    check_embedding(source, try_it, env)
    check_cpp(source, try_it, env)

    # The session of docs/programs.md, with its XML redaction script.
    session = os.path.join(work, "session")
    checkout_like(source, build, session)
    env = environment(session)
    programs = os.path.join(source, "docs", "programs.md")
    steps = commands(programs, "A session with the programs")
    run_block("docs/programs.md's session", steps, SESSION, session, env, None)
    script = block(section(programs, "A session with the programs"), "xml")
    if script is None:
        fail("docs/programs.md's session has no XML redaction script")
    else:
        with open(os.path.join(session, "redaction.xml"), "w", encoding="utf-8") as out:
            out.write(script)
        done = subprocess.run(["build/bin/oxu-redact", "--script", "redaction.xml", "demo/Index.xdl", "-o",
                               "redacted-by-xml"], cwd=session, env=env, capture_output=True, timeout=120)
        if done.returncode != 0 or b"created 3 skipped 0 changed 0 removed 0 flags 0x0" not in done.stdout:
            fail("the XML script: status %d: %r" % (done.returncode, (done.stdout + done.stderr)[:300]))
    for package, gone in (("redacted", ["123-45-6789"]), ("redacted-by-script", ["123-45-6789", "Kitchen", "Dining"]),
                          ("redacted-by-xml", ["123-45-6789", "Visitor", "Kitchen", "Dining"])):
        check_redacted(os.path.join(session, package), gone)
    return finish("README commands checked: %d in \"Try it\", %d in the session" % (len(listed), len(steps)))


if __name__ == "__main__":
    sys.exit(main())
