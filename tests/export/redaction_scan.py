#!/usr/bin/env python3
"""Finds redacted words anywhere a container keeps them without the redaction password.

usage: redaction_scan.py DECRYPT-MODULE-FOLDER FILE.csf OPEN-PASSWORD WORD...
Decrypts every entry under the main key from the documented layout (gzip-compressed ones
inflated) and looks for each word as ASCII and as UTF-16LE. Exits 1 when a word is found,
when no page was checked, or when the container holds no unredacted view.
"""
import gzip
import sys

sys.path.insert(0, sys.argv[1])
import decrypt_entry  # noqa: E402


def main(path, password, words):
    pages = 0
    locked = 0
    for name, kind, slot, plain in decrypt_entry.entries(path, password):
        if slot != 0:
            locked += plain is None
            continue
        if plain[:2] == b"\x1f\x8b":
            plain = gzip.decompress(plain)
        pages += kind == 1
        for word in words:
            for form in (word.encode("ascii"), word.encode("utf-16-le")):
                if form in plain:
                    print(f"{word!r} is in {name}", file=sys.stderr)
                    return 1
    if pages == 0 or locked == 0:
        print("no page checked, or no unredacted view", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[2], sys.argv[3], sys.argv[4:]))
