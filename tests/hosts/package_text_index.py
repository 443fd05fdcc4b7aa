"""Reads a package's "Text.idx" as its format lays it out, independently of the code that wrote
it: gzip (when compressed), the tag, the page count, the page bits, then each page's number,
length and UTF-16LE text."""
import gzip
import os
import struct


def unpacked(data):
    return gzip.decompress(data) if data[:2] == b"\x1f\x8b" else data


def text_index(folder):
    """The page texts by page number; None when the file has no OXTI tag."""
    data = unpacked(open(os.path.join(folder, "Text.idx"), "rb").read())
    if data[:4] != b"OXTI":
        return None
    count = struct.unpack_from("<I", data, 8)[0]
    at = 12 + 4 * ((count + 31) // 32)
    pages = {}
    while at + 8 <= len(data):
        page, length = struct.unpack_from("<II", data, at)
        at += 8
        pages[page] = data[at:at + 2 * length].decode("utf-16-le")
        at += 2 * length
    return pages
