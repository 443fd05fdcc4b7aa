/*
 * Builds a Type 3 font whose glyphs are drawn by a caller's callback through the writer itself.
 * For each glyph, output is pushed to a new stream, the callback draws into it and reports a
 * width, and output is popped again. The two width setters pass that width back through
 * fCharWidth, which the glyph loop reads for /Widths and the code map. The writer's text state is
 * set aside before the loop and put back whether it ends normally or by an exception.
 */
#include <cstdio>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfcodemap.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfengine {

namespace {

constexpr int kMaxType3Codes = 255;  // codes 1 to n, and 0 never shown

// A new direct item put into its container, which takes it over.
template <class T>
T* PutNew(PdfDictionary* into, const char* key) {
  T* item = T::New(into->GetDoc());
  into->Put(key, item);
  return item;
}

}  // namespace

PdfDictionary* PdfRW::NewType3Font(const char* name, int count, bool wide, bool toUnicode, GlyphProc proc,
                                   void* context) {
  // A count of 254 passes (254 + 1 is not above 255); 255 is refused, before anything is created.
  if (count < 0 || count + 1 > kMaxType3Codes) RaiseError<PdfException>(PdfException::SyntaxError);
  EndText();
  PdfDictionary* font = PdfDictionary::New(fDoc);
  font->MakeIndirect();
  font->Release();  // the document holds it
  font->PutName("/Type", "/Font");
  font->PutName("/Subtype", "/Type3");
  font->PutName("/Name", name);
  font->PutInt("/FirstChar", 1);
  font->PutInt("/LastChar", count);
  const double box[4] = {0, 0, 1000, 1000}, matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
  font->PutReals("/FontBBox", box, 4);
  font->PutReals("/FontMatrix", matrix, 6);
  PdfArray* widths = PutNew<PdfArray>(font, "/Widths");
  PdfArray* differences = PutNew<PdfArray>(PutNew<PdfDictionary>(font, "/Encoding"), "/Differences");
  differences->PutInt(0, 1);
  PdfDictionary* procs = PutNew<PdfDictionary>(font, "/CharProcs");
  PdfDictionary* resources = PdfDictionary::New(fDoc);
  resources->MakeIndirect();
  font->Put("/Resources", resources);
  resources->Release();  // the document holds it

  PdfCodeMap* map = PdfCodeMap::New(wide);
  font->SetAttached(map);
  std::vector<uint16_t> characters;
  // A glyph is drawn with the writer's own operations into a stream of its own; the text state
  // and the box of what encloses it are kept aside meanwhile.
  const MatrixRecord textMatrix = fTextMatrix;
  const RectRecord pageBox = fBox;
  PdfDictionary* textFont = fFont;
  PdfCodeMap* textMap = fCodeMap;
  Fnt* widthFont = fWidthFont;
  const double textSize = fFontSize;
  // The saved pointer keeps its reference, so restore releases only a font set while glyphs were
  // drawn, never the caller's.
  fWidthFont = nullptr;
  fTextMatrix = kIdentityMatrix;
  auto restore = [&] {
    gco_Release(fWidthFont);
    fWidthFont = widthFont;
    fFont = textFont;
    fCodeMap = textMap;
    fFontSize = textSize;
    fTextMatrix = textMatrix;
    fBox = pageBox;
  };
  try {
    for (int i = 0; i < count; ++i) {
      PdfStream* glyph = PdfStream::New(fDoc);
      glyph->MakeIndirect();
      glyph->PutName("/Filter", "/FlateDecode");
      glyph->Release();  // the document holds it
      Push(glyph, resources);
      // A negative value marks the width as not reported: a callback that calls neither setter
      // ends in SyntaxError, while a width of 0 is accepted.
      fCharWidth = -1;
      char16_t character = 0;
      try {
        proc(context, i, &character, this);
      } catch (...) {
        Pop();
        throw;
      }
      Pop();
      if (fCharWidth < 0) RaiseError<PdfException>(PdfException::SyntaxError);
      char glyphName[16];
      // The name comes from the character, not the index: 65 gives /G65. Glyphs reporting the same
      // character share one /CharProcs key.
      std::snprintf(glyphName, sizeof glyphName, "/G%u", static_cast<unsigned>(character));
      procs->Put(glyphName, glyph);
      differences->PutName(i + 1, glyphName);
      // Glyph 0 has code 1, so its width is at index 0, but its name is at index 1, after the
      // starting code in /Differences.
      widths->PutReal(i, fCharWidth);
      // The map takes widths scaled as by /FontMatrix: 500 becomes 0.5.
      map->Map(character, i + 1, fCharWidth / 1000);
      characters.push_back(character);
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  map->SetGlyphCount(count);
  if (toUnicode) font->Put("/ToUnicode", PdfToUnicode_New(fDoc, 1, characters.data(), count));
  return Registered(font);
}

void PdfRW::SetCharWidth(double width) {
  const double w[2] = {width, 0};
  Out()->SetCharWidth(w);
  fCharWidth = width;
}

void PdfRW::SetCharWidthBBox(double width, const RectRecord& box) {
  const double w[6] = {width, 0, box.x0, box.y0, box.x1, box.y1};
  Out()->SetCacheDevice(w);
  fCharWidth = width;
}

}  // namespace pdfengine
