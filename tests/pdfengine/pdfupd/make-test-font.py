# A small TrueType font made with fontTools for the embedding tests.
# usage: make-test-font.py OUT FAMILY STYLE FSTYPE unicode|symbol
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

out, family, style, fs_type, kind = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4], 0), sys.argv[5]
names = ['.notdef', 'X', 'exclam', 'A']
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(names)
base = 0xF000 if kind == 'symbol' else 0
fb.setupCharacterMap({base + 0x58: 'X', base + 0x21: 'exclam', base + 0x41: 'A'})
glyphs = {}
for name, (width, height) in zip(names, [(500, 700), (600, 700), (120, 720), (650, 700)]):
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0)); pen.lineTo((0, height)); pen.lineTo((width, height)); pen.lineTo((width, 0)); pen.closePath()
    glyphs[name] = pen.glyph()
fb.setupGlyf(glyphs)
fb.setupHorizontalMetrics({'.notdef': (500, 0), 'X': (600, 0), 'exclam': (300, 0), 'A': (650, 0)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': family, 'styleName': style})
fb.setupOS2(fsType=fs_type, sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
fb.setupPost()
if kind == 'symbol':
    # Only the Windows symbol map (3, 0).
    cmap = fb.font['cmap']
    for table in cmap.tables:
        table.platformID, table.platEncID = 3, 0
    cmap.tables = [t for t in cmap.tables if t.format == 4][:1]
fb.save(out)
