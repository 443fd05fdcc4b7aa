/*
 * Writes text operators and keeps its own copy of the text line matrix, font and size, so that
 * positions can be given absolutely and widths measured without reading the output back. SetFont
 * picks the source of widths, a code map or a font object, and the methods that show or measure
 * strings depend on that choice. Showing text does not move the kept matrix; TextMove and
 * SetTextMatrix do. A text object is opened when one of the positioning or font methods first
 * needs it, and its matrix is then restored from the copy.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfupd/pdfcodemap.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

namespace {

constexpr double kSameTolerance = 1e-6;

bool Near(double a, double b) { return std::fabs(a - b) <= kSameTolerance; }

bool IsIdentity(const MatrixRecord& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0;
}

void Values(const MatrixRecord& m, double out[6]) {
  out[0] = m.a;
  out[1] = m.b;
  out[2] = m.c;
  out[3] = m.d;
  out[4] = m.e;
  out[5] = m.f;
}

}  // namespace

// A new text object starts with the identity matrix, so any other kept matrix is written again.
// The result is true only if the object was opened just now and the kept matrix is the identity;
// TextMove can then use its point as the offset.
bool PdfRW::BeginText() {
  if (fInText) return false;
  Out()->TextObject(0);
  fInText = true;
  if (IsIdentity(fTextMatrix)) return true;
  double m[6];
  Values(fTextMatrix, m);
  Out()->SetTextMatrix(m);
  return false;
}

void PdfRW::AddFontResource(PdfDictionary* font, char* name, int32_t size) {
  // Without local resources or a page there is nowhere to list the font, and the caller gets an
  // empty name.
  name[0] = 0;
  if (fLocalResources || fPage) AddResource("/Font", font, name, size);
}

PdfDictionary* PdfRW::FindFont(const char* name, const char* encoding) {
  return Registered(Doc()->FindFont(name, encoding));
}

PdfDictionary* PdfRW::LoadFontFile(const char* path, bool force, int32_t* status) {
  return Registered(Doc()->LoadFontFile(path, force, status));
}

// A font that was not found passes through as null. Any other is listed in the resources at once;
// the name is not needed here, as SetFont asks for it again.
PdfDictionary* PdfRW::Registered(PdfDictionary* font) {
  if (!font) return nullptr;
  char resource[64];
  AddFontResource(font, resource, sizeof resource);
  return font;
}

void PdfRW::SetFont(PdfDictionary* font, double size) {
  BeginText();
  // The font object kept for widths belongs to the writer and is given up before the next choice,
  // which may be a code map instead.
  gco_Release(fWidthFont);
  fWidthFont = nullptr;
  fCodeMap = gco_Cast<PdfCodeMap>(font->GetAttached());
  if (!fCodeMap) {
    Fnt* object = PdfRes::MakeFont(font);
    if (object && object->GetKind() != 0) {
      // A simple font shows its codes as they are; the map keeps the widths at hand.
      PdfCodeMap* map = PdfCodeMap::New(false);
      for (int code = 0; code < 256; ++code) map->SetWidth(code, object->GetWidth(code));
      gco_Release(object);
      // Attaching the map to the dictionary saves work: the next SetFont with this font finds it
      // and builds no font object.
      font->SetAttached(map);
      fCodeMap = map;
    } else {
      fWidthFont = object;
    }
  }
  fFont = font;
  fFontSize = size;
  char name[64];
  AddFontResource(font, name, sizeof name);
  Out()->SetFont(name, nullptr, size);
}

void PdfRW::TextMove(double x, double y) {
  double t[2] = {x, y};
  // The operator takes an offset in the coordinates of the current line matrix, so the absolute
  // point is sent through its inverse. With a scale of 2 at (100, 50), a move to (110, 50) is
  // written as (5, 0).
  if (!BeginText()) {
    MatrixRecord inverse;
    if (Matrix_IsInvertible(&fTextMatrix)) {
      Matrix_Invert(&fTextMatrix, &inverse);
      const PointRecord p = Matrix_TransformPoint(inverse, {x, y});
      t[0] = p.x;
      t[1] = p.y;
    }
  }
  Out()->TextMove(t);
  fTextMatrix.e = x;
  fTextMatrix.f = y;
}

void PdfRW::SetTextMatrix(const MatrixRecord& m) {
  BeginText();
  const MatrixRecord& kept = fTextMatrix;
  // Only e may differ here: a shift along x is written as a short move, and any other change as a
  // full matrix.
  if (Near(m.a, kept.a) && Near(m.b, kept.b) && Near(m.c, kept.c) && Near(m.d, kept.d) && Near(m.f, kept.f)) {
    TextMove(m.e, m.f);
    return;
  }
  fTextMatrix = m;
  double values[6];
  Values(m, values);
  Out()->SetTextMatrix(values);
}

void PdfRW::SetTextSpacing(double charSpacing, double wordSpacing) {
  Out()->SetCharSpacing(charSpacing);
  Out()->SetWordSpacing(wordSpacing);
}

void PdfRW::SetTextRender(int mode) { Out()->SetTextRender(mode); }

// The box reaches one font size above the baseline and a third below it, 12 and 4 at size 12. All
// four corners are transformed, because the matrix may turn or slant the text.
void PdfRW::AddTextBox(double advance) {
  const double size = fFontSize;
  const PointRecord corners[4] = {{0, size}, {advance, size}, {0, -size / 3}, {advance, -size / 3}};
  for (const PointRecord& corner : corners) {
    const PointRecord p = Matrix_TransformPoint(fTextMatrix, corner);
    AddToBox(p.x, p.y, 0);
  }
}

// Widths are for size 1, so codes 0.5 and 0.25 wide give 9 at size 12. With neither source of
// widths the result is 0.
double PdfRW::GetTextWidth(const char* text) {
  uint8_t codes[PdfCodeMap::kBufferSize];
  int32_t count = 0;
  if (fCodeMap) {
    count = fCodeMap->Encode(text, codes);
  } else {
    for (; text[count] && count < PdfCodeMap::kBufferSize - 1; ++count) codes[count] = static_cast<uint8_t>(text[count]);
  }
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (fCodeMap) sum += fCodeMap->Width(codes[i]);
    else if (fWidthFont) sum += fWidthFont->GetWidth(codes[i]);
  }
  return fFontSize * sum;
}

void PdfRW::ShowCodes(const uint8_t* codes, int32_t count) {
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += fCodeMap->Width(codes[i]);
  AddTextBox(fFontSize * sum);
  Out()->ShowText(codes, count);
}

void PdfRW::ShowText(const char* text) {
  uint8_t codes[PdfCodeMap::kBufferSize];
  if (fCodeMap) {
    ShowCodes(codes, fCodeMap->Encode(text, codes));
    return;
  }
  if (!*text) return;
  AddTextBox(GetTextWidth(text));
  Out()->ShowText(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
}

void PdfRW::ShowText(const char16_t* text) {
  // Checked before anything is written: 16-bit text needs a code map made for wide characters.
  if (!fCodeMap || !fCodeMap->IsWide()) RaiseError<PdfException>(PdfException::SyntaxError);
  uint8_t codes[PdfCodeMap::kBufferSize];
  ShowCodes(codes, fCodeMap->Encode(text, codes));
}

void PdfRW::ShowText16(const char16_t* text, int32_t length) {
  std::vector<unsigned char> bytes(static_cast<size_t>(std::max(length, 0)) * 2);
  for (int32_t i = 0; i < length; ++i) {
    bytes[static_cast<size_t>(2 * i)] = static_cast<unsigned char>(text[i] & 0xFF);
    bytes[static_cast<size_t>(2 * i + 1)] = static_cast<unsigned char>(text[i] >> 8);
  }
  Out()->ShowText(bytes.data(), static_cast<int>(bytes.size()));
}

void PdfRW::ShowTextArray(const char* const* strings, const double* adjustments, int count) {
  // With a code map the strings are re-encoded into one area first, as many as fit in it.
  uint8_t area[PdfCodeMap::kBufferSize];
  std::vector<PDiTextItem> items;
  int32_t used = 0;
  double width = 0, adjusted = 0;
  count = std::min(count, fCodeMap ? 256 : kMaxTextArray);
  for (int i = 0; i < count; ++i) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(strings[i]);
    int32_t length = static_cast<int32_t>(std::strlen(strings[i]));
    if (fCodeMap) {
      uint8_t codes[PdfCodeMap::kBufferSize];
      length = fCodeMap->Encode(strings[i], codes);
      if (used + length > PdfCodeMap::kBufferSize) break;
      // The items point at their bytes until the array is written, after the loop, so the codes
      // are moved out of the buffer that lives for one round only.
      std::copy(codes, codes + length, area + used);
      bytes = area + used;
      used += length;
    }
    if (static_cast<int>(items.size()) / 2 >= kMaxTextArray) break;
    width += GetTextWidth(strings[i]);
    adjusted += adjustments[i];
    items.push_back({bytes, length, 0});
    // Strings and adjustments alternate, which is why the count above halves the number of items.
    items.push_back({nullptr, 0, adjustments[i]});
  }
  // A last adjustment of about zero moves nothing and is left out.
  if (!items.empty() && Near(items.back().adjustment, 0)) items.pop_back();
  // Adjustments are thousandths of the font size and pull the text back: 500 at size 12 shortens
  // it by 6.
  AddTextBox(width - fFontSize * adjusted / 1000);
  Out()->ShowTextArray(items.data(), static_cast<int>(items.size()));
}

}  // namespace pdfengine
