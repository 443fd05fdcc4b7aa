#!/usr/bin/env python3
"""Every program and shared library the code starts or loads by name comes from a package that
scripts/install-deps.sh installs (the package itself, or one it depends on).

usage: check_packages.py SOURCE_DIR BUILD_DIR

Names are read from the tree: libraries loaded by name ("libcups.so.2" literals under src/),
programs the code starts (the literals of the files under src/ that start programs), and the
programs the tests and checks run (OXU_NEED_PROGRAM and the other program checks of the C++
tests, the commands of their shell lines, and the commands of the Python and shell checks).
Libraries and programs the build makes itself are left out. Each name is found on this system
(PATH, the dynamic linker's cache) and its file's package asked of dpkg; a name that is not
installed, or whose package no listed package brings, fails the check, naming it.
"""
import glob
import os
import re
import shutil
import subprocess
import sys

SOURCE, BUILD = sys.argv[1:3]

LIBRARY = re.compile(r'"(lib[A-Za-z0-9_+-]+\.so(?:\.[0-9.]*)?)"')
STARTS_PROGRAMS = re.compile(r"posix_spawnp?\(|RunChild\(|execvp?\(")
LITERAL = re.compile(r'"([a-z][A-Za-z0-9_.+-]*)"')
TEST_PROGRAM = re.compile(r'(?:OXU_NEED_PROGRAM|HaveCommand|HaveProgram|HasTool|HasProgram|MissingProgram)\(\s*"([^"]+)"')
SHELL_LINE = re.compile(r'(?:Output|CommandOutput|Execute|std::system|popen)\(\s*\(?\s*"([A-Za-z][A-Za-z0-9_.+-]*)[ \'"]')
COMMAND_V = re.compile(r"command -v ([A-Za-z][A-Za-z0-9_.+-]*)")
PY_COMMAND = re.compile(r'(?:run|Popen|check_output|check_call|call)\(\s*\[\s*"([A-Za-z][A-Za-z0-9_.+-]*)"')
PY_WHICH = re.compile(r'which\(\s*"([A-Za-z][A-Za-z0-9_.+-]*)"')


def listed_packages():
    text = open(os.path.join(SOURCE, "scripts/install-deps.sh")).read()
    block = text[text.index("PACKAGES=(") + len("PACKAGES=("):]
    block = block[: block.index("\n)")]
    names = []
    for line in block.splitlines():
        names += line.split("#", 1)[0].split()
    return names


def installed_graph():
    """Each installed package's dependencies (every installed alternative), and who provides a name."""
    out = subprocess.run(["dpkg-query", "-W", "-f",
                          "${Package}\t${Status}\t${Depends}, ${Pre-Depends}\t${Provides}\t${Essential}\n"],
                         capture_output=True, text=True).stdout
    depends, providers, essential = {}, {}, []
    for line in out.splitlines():
        package, status, needs, provides, required = (line.split("\t") + ["", "", "", ""])[:5]
        if "ok installed" not in status:
            continue
        if required == "yes":
            essential.append(package)
        depends[package] = [alternative.strip().split(" ")[0].split(":")[0]
                            for need in needs.split(",") for alternative in need.split("|") if alternative.strip()]
        for provided in provides.split(","):
            if provided.strip():
                providers.setdefault(provided.strip().split(" ")[0], []).append(package)
    return depends, providers, essential


def brought_by(listed, depends, providers):
    seen, stack = set(), list(listed)
    while stack:
        name = stack.pop()
        for package in [name] + providers.get(name, []):
            if package in seen or package not in depends:
                continue
            seen.add(package)
            stack += depends[package]
    return seen


def source_files(folder, patterns):
    for pattern in patterns:
        yield from glob.glob(os.path.join(SOURCE, folder, "**", pattern), recursive=True)


def wanted_names():
    libraries, programs = {}, {}
    for path in source_files("src", ["*.cpp", "*.h"]):
        # What comments say (an example name) is not loaded.
        text = re.sub(r"//[^\n]*", "", open(path, errors="replace").read())
        for name in LIBRARY.findall(text):
            libraries.setdefault(name, os.path.relpath(path, SOURCE))
        if STARTS_PROGRAMS.search(text):
            for name in LITERAL.findall(text):
                if shutil.which(name):
                    programs.setdefault(name, os.path.relpath(path, SOURCE))
    for path in source_files("tests", ["*.cpp", "*.h"]):
        text = open(path, errors="replace").read()
        for name in TEST_PROGRAM.findall(text) + SHELL_LINE.findall(text) + COMMAND_V.findall(text):
            programs.setdefault(name, os.path.relpath(path, SOURCE))
    for path in list(source_files("tests", ["*.py", "*.sh"])) + list(source_files("scripts", ["*.py", "*.sh"])):
        text = open(path, errors="replace").read()
        for name in PY_COMMAND.findall(text) + PY_WHICH.findall(text) + COMMAND_V.findall(text):
            programs.setdefault(name, os.path.relpath(path, SOURCE))
    return libraries, programs


def built_files():
    """The names of the files the build puts in its program and library folders."""
    names = set()
    for folder in ("bin", "lib"):
        for _, _, files in os.walk(os.path.join(BUILD, folder)):
            names.update(files)
    return names


# Words of the shell that the tests' command lines begin with, not programs.
SHELL_WORDS = {"cd", "command", "for", "if", "exec", "export", "test", "true", "false", "set", "sh", "bash", "python3"}


def library_file(name):
    cache = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True).stdout
    for line in cache.splitlines():
        entry = line.strip().split(" ")[0]
        if entry == name or (name.endswith(".") and entry.startswith(name)):
            return line.rsplit("=> ", 1)[-1].strip()
    return None


def program_files(name):
    """Every file of the name on PATH: a local stand-in may come first."""
    found = []
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        candidate = os.path.join(folder, name)
        if os.access(candidate, os.X_OK) and candidate not in found:
            found.append(candidate)
    return found


def owners(path):
    # With /usr merged, dpkg knows a file under either of its two names.
    for candidate in (path, os.path.realpath(path)):
        other = candidate[len("/usr"):] if candidate.startswith("/usr/") else "/usr" + candidate
        for form in (candidate, other):
            out = subprocess.run(["dpkg", "-S", form], capture_output=True, text=True)
            if out.returncode == 0:
                return {line.split(":")[0].split(",")[0].strip() for line in out.stdout.splitlines()}
    return set()


def main():
    listed = listed_packages()
    depends, providers, essential = installed_graph()
    # Debian's essential packages are on every system.
    brought = brought_by(listed + essential, depends, providers)
    libraries, programs = wanted_names()
    built = built_files()
    failures = []
    for kind, names in (("library", libraries), ("program", programs)):
        for name, where in sorted(names.items()):
            if name in SHELL_WORDS or any(f == name or f.startswith(name) for f in built):
                continue
            paths = [library_file(name)] if kind == "library" else program_files(name)
            paths = [path for path in paths if path]
            if not paths:
                failures.append("%s %s (%s) is not installed: no listed package provides it" % (kind, name, where))
                continue
            found = set()
            for path in paths:
                found |= owners(path)
                if found & brought:
                    break
            if not found & brought:
                failures.append("%s %s (%s, %s of %s) comes from no package install-deps.sh lists" %
                                (kind, name, where, " or ".join(paths), ", ".join(sorted(found)) or "no package"))
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("packages checked: %d libraries, %d programs" % (len(libraries), len(programs)))
    return 0


sys.exit(main())
