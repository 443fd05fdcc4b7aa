#include "pdfengine/pdfupd/pdfcodemap.h"

#include <algorithm>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gfx/type1gen.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfCodeMap, Generic);

PdfCodeMap* PdfCodeMap::New(bool wide) {
  auto* map = static_cast<PdfCodeMap*>(Generic::New(Class()));
  map->fWide = wide;
  return map;
}

PdfCodeMap::~PdfCodeMap() { gco_Release(generator); }

void PdfCodeMap::Map(uint16_t character, int code, double width) {
  const uint8_t byte = static_cast<uint8_t>(code);
  fWidths[byte] = width;
  fCharacters[byte] = character;
  if (!fWide) {
    fBytes[character & 0xFF] = byte;
    return;
  }
  for (int32_t i = 0; i < fPairCount; ++i) {
    if (fPairs[i].character == character) {
      fPairs[i].code = byte;
      return;
    }
  }
  if (fPairCount >= kMaxPairs) return;
  fPairs[fPairCount++] = {character, byte};
  fNeedsSort = true;
}

int PdfCodeMap::CodeOfWide(uint16_t character) {
  if (fPairCount == 0) return 0;
  if (fNeedsSort) {
    std::sort(fPairs, fPairs + fPairCount, [](const Pair& a, const Pair& b) { return a.character < b.character; });
    fNeedsSort = false;
  }
  Pair* end = fPairs + fPairCount;
  Pair* found =
      std::lower_bound(fPairs, end, character, [](const Pair& p, uint16_t c) { return p.character < c; });
  // A character the font has no glyph for shows the glyph of the smallest character mapped.
  return found != end && found->character == character ? found->code : fPairs[0].code;
}

int32_t PdfCodeMap::Encode(const char* text, uint8_t* out) {
  int32_t n = 0;
  for (; text[n] && n < kBufferSize - 1; ++n) {
    const uint8_t c = static_cast<uint8_t>(text[n]);
    out[n] = fCount == 0 ? c : fBytes[c];
  }
  return n;
}

int32_t PdfCodeMap::Encode(const char16_t* text, uint8_t* out) {
  int32_t n = 0;
  for (; text[n] && n < kBufferSize - 1; ++n) out[n] = static_cast<uint8_t>(CodeOfWide(text[n]));
  return n;
}

PdfStream* PdfToUnicode_New(PdfDoc* doc, int first, const uint16_t* characters, int32_t count) {
  // Kept in memory until the file is written: the font stays readable, so that a note's
  // appearance can be laid out in it while the document is still being written.
  PdfStream* stream = PdfDeferredStream::New(doc);
  stream->PutName("/Filter", "/FlateDecode");
  FFs* out = stream->OpenWrite();
  out->PutString(
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00><ff>\nendcodespacerange\n");
  for (int32_t i = 0; i < count; ++i) {
    if (i % 100 == 0) {
      if (i > 0) out->PutString("endbfchar\n");
      FFS_Printf(out, "%d beginbfchar\n", static_cast<int>(std::min<int32_t>(count - i, 100)));
    }
    FFS_Printf(out, "<%02x> <%04x>\n", (first + i) & 0xFF, characters[i]);
  }
  out->PutString("endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend end\n");
  out->Release();
  stream->Release();  // the document holds it
  return stream;
}

}  // namespace pdfengine
