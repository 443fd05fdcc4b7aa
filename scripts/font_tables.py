#!/usr/bin/python3
"""Writes the engine's glyph-name list, built-in encodings and standard-font widths as C++ tables.

The glyph names and their Unicode values come from python3-fonttools' copy of the Adobe Glyph
List and its ITC Zapf Dingbats list; the widths and the Symbol and ZapfDingbats code layouts
come from the metric files of fonts-urw-base35, the metric-compatible faces of the standard
fonts. Usage: font_tables.py OUTPUT.cpp [METRICS_FOLDER]
"""
import codecs
import sys

from fontTools import agl
from fontTools.encodings.StandardEncoding import StandardEncoding

METRICS = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/fonts/type1/urw-base35"

# The fourteen standard fonts in name order, with the face whose metrics stand for them.
FACES = [
    ("Courier", "NimbusMonoPS-Regular"), ("Courier-Bold", "NimbusMonoPS-Bold"),
    ("Courier-BoldOblique", "NimbusMonoPS-BoldItalic"), ("Courier-Oblique", "NimbusMonoPS-Italic"),
    ("Helvetica", "NimbusSans-Regular"), ("Helvetica-Bold", "NimbusSans-Bold"),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic"), ("Helvetica-Oblique", "NimbusSans-Italic"),
    ("Symbol", "StandardSymbolsPS"), ("Times-Bold", "NimbusRoman-Bold"),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic"), ("Times-Italic", "NimbusRoman-Italic"),
    ("Times-Roman", "NimbusRoman-Regular"), ("ZapfDingbats", "D050000L"),
]


def read_metrics(face):
    """(code, width, name) of every glyph of a metric file."""
    glyphs = []
    with open(f"{METRICS}/{face}.afm", encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(part.strip().split(" ", 1) for part in line.split(";") if part.strip())
            glyphs.append((int(fields["C"]), int(float(fields["WX"])), fields["N"]))
    return glyphs


def glyph_list():
    values = {name: uvs[0] for name, uvs in agl.LEGACY_AGL2UV.items() if uvs[0] <= 0xFFFF}
    for index, char in enumerate(agl._AGL_ZAPF_DINGBATS):
        if char != " " and index > 0:
            values[f"a{index}"] = ord(char)
    # The engine reads the two copyright variants as the copyright sign and the circled C,
    # so that text extracted from them stays readable.
    values["copyrightsans"] = 0x00A9
    values["copyrightserif"] = 0x24B8
    return values


GLYPHS = glyph_list()

# StandardEncoding by code; unused codes are empty, code 0 is ".notdef".
STANDARD = [None if name == ".notdef" else name for name in StandardEncoding]
STANDARD[0] = ".notdef"

# The Latin glyphs of the standard fonts beyond StandardEncoding: the Latin-1 and Latin
# Extended-A letters and signs of the core set, and a few mathematical and currency signs.
NOT_CORE = {"Ccircumflex", "Cdotaccent", "Ebreve", "Eng", "Gcircumflex", "Gdotaccent", "Hbar",
            "Hcircumflex", "IJ", "Ibreve", "Itilde", "Jcircumflex", "Ldot", "Obreve", "Scircumflex",
            "Tbar", "Ubreve", "Utilde", "Wcircumflex", "Ycircumflex", "kgreenlandic", "longs",
            "napostrophe"}
NOT_CORE |= {name.lower() for name in NOT_CORE if name[0].isupper() and name not in ("IJ", "Eng")}
NOT_CORE |= {"ij", "eng"}
CORE_SIGNS = {"Delta", "Euro", "greaterequal", "lessequal", "lozenge", "minus", "notequal",
              "partialdiff", "radical", "summation", "trademark", "commaaccent", "Scommaaccent",
              "scommaaccent"}


def further_latin():
    named = {name for name in STANDARD if name}
    face = {name for _, _, name in read_metrics("NimbusSans-Regular")}
    chosen = {name for name in face
              if name not in named and name not in NOT_CORE and name in GLYPHS
              and 0xA0 <= GLYPHS[name] <= 0x17F}
    return sorted(chosen | (CORE_SIGNS - named), key=lambda n: n.encode())


FULL_STANDARD = STANDARD + further_latin()


def latin_name(value):
    """The standard Latin glyph name of a Unicode value."""
    for name in FULL_STANDARD:
        if name and GLYPHS.get(name) == value:
            return name
    return agl.UV2AGL.get(value)


def from_unicodes(unicodes):
    return [latin_name(v) if v else None for v in unicodes]


def code_page(codec, low=0x20):
    values = []
    for code in range(256):
        try:
            values.append(ord(bytes([code]).decode(codec)) if code >= low else 0)
        except UnicodeDecodeError:
            values.append(0)
    values[0x7F] = 0
    return values


def win_ansi(bullets):
    values = code_page("cp1252")
    values[0xA0], values[0xAD] = 0x20, 0x2D
    names = from_unicodes(values)
    unicodes = list(values)
    if bullets:
        for code in range(32):
            names[code], unicodes[code] = "bullet", 0
        for code in (0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D):
            names[code], unicodes[code] = "bullet", 0x2022
    return names, unicodes


def mac_roman():
    values = code_page("mac_roman")
    # The PDF encoding has the currency sign where the later Mac OS Roman has the euro, and no
    # Apple logo.
    values[0xDB], values[0xF0] = 0x00A4, 0
    return from_unicodes(values), values


PDFDOC_DIFFERENCES = {
    0x18: 0x02D8, 0x19: 0x02C7, 0x1A: 0x02C6, 0x1B: 0x02D9, 0x1C: 0x02DD, 0x1D: 0x02DB,
    0x1E: 0x02DA, 0x1F: 0x02DC, 0x7F: 0, 0x80: 0x2022, 0x81: 0x2020, 0x82: 0x2021, 0x83: 0x2026,
    0x84: 0x2014, 0x85: 0x2013, 0x86: 0x0192, 0x87: 0x2044, 0x88: 0x2039, 0x89: 0x203A,
    0x8A: 0x2212, 0x8B: 0x2030, 0x8C: 0x201E, 0x8D: 0x201C, 0x8E: 0x201D, 0x8F: 0x2018,
    0x90: 0x2019, 0x91: 0x201A, 0x92: 0x2122, 0x93: 0xFB01, 0x94: 0xFB02, 0x95: 0x0141,
    0x96: 0x0152, 0x97: 0x0160, 0x98: 0x0178, 0x99: 0x017D, 0x9A: 0x0131, 0x9B: 0x0142,
    0x9C: 0x0153, 0x9D: 0x0161, 0x9E: 0x017E, 0x9F: 0, 0xA0: 0x20AC, 0xAD: 0,
}


def pdf_doc():
    values = [code if code >= 0x20 else 0 for code in range(256)]
    for code, value in PDFDOC_DIFFERENCES.items():
        values[code] = value
    names = from_unicodes(values)
    for code in (0x09, 0x0A, 0x0D):  # white space: a value but no glyph
        values[code] = code
    return names, values


ISOLATIN1_DIFFERENCES = {
    0x27: 0x2019, 0x60: 0x2018, 0x90: 0x0131, 0x91: 0x0060, 0x92: 0x00B4, 0x93: 0x02C6,
    0x94: 0x02DC, 0x95: 0x00AF, 0x96: 0x02D8, 0x97: 0x02D9, 0x98: 0x00A8, 0x9A: 0x02DA,
    0x9B: 0x00B8, 0x9D: 0x02DD, 0x9E: 0x02DB, 0x9F: 0x02C7, 0xA0: 0x0020, 0xAD: 0x002D,
}


def iso_latin1():
    values = [code if 0x20 <= code < 0x7F or code >= 0xA0 else 0 for code in range(256)]
    for code, value in ISOLATIN1_DIFFERENCES.items():
        values[code] = value
    return from_unicodes(values), values


def by_metrics(face):
    names = [None] * 256
    for code, _, name in read_metrics(face):
        if 0 <= code < 256:
            names[code] = name
    return names, [GLYPHS.get(n, 0) if n else 0 for n in names]


def named(names):
    return names, [GLYPHS.get(n, 0) if n and n != ".notdef" else 0 for n in names]


ENCODINGS = [
    ("StandardEncoding", named(STANDARD)),
    ("MacRomanEncoding", mac_roman()),
    ("WinAnsiEncoding", win_ansi(True)),
    ("WinAnsiMSEncoding", win_ansi(False)),
    ("PDFDocEncoding", pdf_doc()),
    ("ISOLatin1Encoding", iso_latin1()),
    # No packaged data gives the Mac expert layout: the encoding is known by name only.
    ("MacExpertEncoding", ([None] * 256, [0] * 256)),
    ("SymbolEncoding", by_metrics("StandardSymbolsPS")),
    ("ZapfDingbatsEncoding", by_metrics("D050000L")),
]


def base_indexes(ident, names):
    if ident >= 7:
        return list(range(256))
    position = {name: i for i, name in enumerate(FULL_STANDARD) if name}
    first_empty = STANDARD.index(None)
    out = []
    for code, name in enumerate(names):
        if ident == 3 and code < 32:
            out.append(code)
        elif name is None:
            out.append(first_empty)
        else:
            out.append(position.get(name, 32))
    return out


def c_name(name):
    return "nullptr" if name is None else f'"{name}"'


def rows(items, per_line=12):
    items = list(items)
    return ",\n".join("    " + ", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line))


def main():
    out = []
    emit = out.append
    emit("// Generated by scripts/font_tables.py from python3-fonttools and fonts-urw-base35. Do not edit.")
    emit('#include "pdfengine/gfx/fonttables.h"\n')
    emit("namespace pdfengine::fonttables {\n")
    glyphs = sorted(GLYPHS.items(), key=lambda item: item[0].encode())
    emit(f"const int32_t kGlyphCount = {len(glyphs)};")
    emit("const GlyphEntry kGlyphs[] = {")
    emit(rows((f'{{"{n}", 0x{v:04X}}}' for n, v in glyphs), 6))
    emit("};")
    order = sorted(range(len(glyphs)), key=lambda i: (glyphs[i][1], glyphs[i][0].encode()))
    emit("const uint16_t kGlyphsByValue[] = {")
    emit(rows((str(i) for i in order), 16))
    emit("};\n")
    emit(f"const int32_t kFullStandardCount = {len(FULL_STANDARD)};")
    emit("const char* const kFullStandardNames[] = {")
    emit(rows(c_name(n) for n in FULL_STANDARD))
    emit("};")
    emit("const uint16_t kFullStandardUnicodes[] = {")
    emit(rows(f"0x{GLYPHS.get(n, 0) if n and n != '.notdef' else 0:04X}" for n in FULL_STANDARD))
    emit("};\n")
    emit("const EncodingRecord kEncodings[9] = {")
    for ident, (name, (names, unicodes)) in enumerate(ENCODINGS, start=1):
        emit(f'  {{"{name}",\n   {{' + rows(c_name(n) for n in names) + "},")
        emit("   {" + rows(f"0x{v:04X}" for v in unicodes) + "},")
        emit("   {" + rows(str(i) for i in base_indexes(ident, names)) + "}},")
    emit("};\n")
    for index, (font, face) in enumerate(FACES):
        widths = {name: width for _, width, name in read_metrics(face)}
        if font in ("Symbol", "ZapfDingbats"):
            table = ENCODINGS[7 if font == "Symbol" else 8][1][0]
        else:
            table = FULL_STANDARD
        emit(f"const uint16_t kWidths{index}[] = {{")
        emit(rows(str(widths.get(n, 0) if n else 0) for n in table))
        emit("};")
    emit("const uint16_t* const kStandardWidths[14] = {" + ", ".join(f"kWidths{i}" for i in range(14)) + "};")
    emit("\n}  // namespace pdfengine::fonttables")
    with codecs.open(sys.argv[1], "w", "utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
