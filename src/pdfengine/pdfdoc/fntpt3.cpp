/*
 * Builds a Type 3 font from its dictionary and draws glyphs by running their content streams.
 * Creation reads the matrix, bounding box and widths at once, while the encoding waits for the
 * first glyph asked for by code alone. Drawing goes from code to name, from name to a procedure in
 * /CharProcs, and from there to the draw target, which runs it with the font's resources. The
 * target has to be set beforehand, since without one no glyph is drawn.
 */
#include "pdfengine/pdfdoc/fntpt3.h"

#include <cstdint>
#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FntPT3, Fnt);

namespace {

// The most codes a width array covers.
constexpr int32_t kMaxCodes = 1 << 16;

[[noreturn]] void Invalid(const char* why) { RaiseErrorMsg<PDE>(PDE::invalidobject, why); }

}  // namespace

FntPT3* FntPT3::New(PdfDictionary* font) {
  auto* made = static_cast<FntPT3*>(Fnt::New(Class()));
  try {
    made->fKind = 3;
    made->fEncodingId = -1;
    made->fSource = font;
    made->fResources = font->GetDict("/Resources");
    if (const char* name = font->GetName("/Name")) made->SetName(name);
    double m[6];
    if (font->GetReals("/FontMatrix", m, 6) != 6) Invalid("Type 3 font without a /FontMatrix of six numbers");
    std::memcpy(made->fFontMatrix, m, sizeof m);
    double box[4];
    if (font->GetReals("/FontBBox", box, 4) == 4) {
      for (int corner = 0; corner < 2; ++corner) {
        // Only the linear part of the matrix is applied. With 0.001 0 0 0.001 a box of 0 -200 1000
        // 800 becomes 0 -0.2 1 0.8.
        const double x = box[2 * corner], y = box[2 * corner + 1];
        made->fBBox[2 * corner] = m[0] * x + m[2] * y;
        made->fBBox[2 * corner + 1] = m[1] * x + m[3] * y;
      }
    }
    const int32_t first = font->GetInt("/FirstChar", -1), last = font->GetInt("/LastChar", -1);
    if (first < 0 || last < 0) RaiseErrorMsg<PDE>(PDE::invalidresource, "Type 3 font without /FirstChar and /LastChar");
    made->fFirstChar = first;
    // Codes 32 to 126 give 95 widths; a last code below the first gives none, so GetWidth then
    // answers 0 for every code.
    const int32_t count = last >= first ? std::min(last - first + 1, kMaxCodes) : 0;
    made->fWidths.assign(static_cast<size_t>(count), 0.0);
    PdfArray* widths = font->GetArray("/Widths");
    for (int32_t i = 0; widths && i < count && i < widths->Count(); ++i) {
      // Widths are stored already scaled: 500 under a matrix beginning 0.001 0 is kept as 0.5.
      // Codes beyond the end of a short /Widths keep the 0 assigned above.
      made->fWidths[static_cast<size_t>(i)] = widths->GetRealOr(i, 0) * (m[0] + m[1]);
    }
  } catch (...) {
    // Any raise while reading gives up the half-built font before passing on, so the caller has
    // nothing to release.
    made->Release();
    throw;
  }
  return made;
}

double FntPT3::GetWidth(int code) {
  // The subtraction is done in 64 bits so that a very negative code cannot overflow; it just falls
  // below index 0.
  const int64_t index = int64_t{code} - fFirstChar;
  return index >= 0 && index < static_cast<int64_t>(fWidths.size()) ? fWidths[static_cast<size_t>(index)] : 0;
}

void* FntPT3::GetObjectId() { return reinterpret_cast<void*>(static_cast<intptr_t>(fSource->GetObjNum())); }

void FntPT3::ReadEncoding() {
  // Set before anything can raise: a bad encoding raises once, and later glyphs use whatever names
  // were stored up to that point.
  fEncodingRead = true;
  PdfItem* entry = fSource->Get("/Encoding");
  if (!entry) Invalid("Type 3 font without /Encoding");
  // Names come as read, with their slash; the encodings are known by the bare name.
  auto builtIn = [&](const char* name) {
    const int id = CharEnc::IdFromName(*name == '/' ? name + 1 : name);
    if (id < 0) Invalid("unknown encoding of a Type 3 font");
    CharEnc* encoding = CharEnc::New(id);
    const char* const* names = encoding->GetNames();
    for (int code = 0; names && code < 256; ++code) fNames[code] = names[code] ? names[code] : "";
    encoding->Release();
  };
  if (PdfName* name = entry->AsName()) {
    builtIn(name->GetText());
    return;
  }
  PdfDictionary* dict = entry->AsDictionary();
  if (!dict) Invalid("Type 3 font /Encoding neither a name nor a dictionary");
  // The base names go in first because /Differences then overwrites single codes. Without a base,
  // codes that /Differences leaves out keep an empty name and draw nothing.
  if (const char* base = dict->GetName("/BaseEncoding")) builtIn(base);
  PdfArray* differences = dict->GetArray("/Differences");
  // A code outside 0..255 names no glyph: the names after it, up to the next number, are
  // passed over as one byte of a string can never show them.
  constexpr int32_t kNoCode = 256;
  int32_t code = 0;
  for (int32_t i = 0; differences && i < differences->Count(); ++i) {
    PdfItem* item = differences->Get(i);
    double number;
    if (item && item->NumberValue(&number)) {
      code = number >= 0 && number <= 255 ? static_cast<int32_t>(number) : kNoCode;
    } else if (PdfName* glyph = item ? item->AsName() : nullptr) {
      // Each name takes the current code and moves it on: 65 /A /B 300 /x 97 /a sets 65 to A and
      // 66 to B, passes over x, and sets 97 to a. After code 255 the counter reaches kNoCode, so a
      // run that is too long stops there by itself.
      if (code < kNoCode) fNames[code++] = glyph->GetText() + 1;
    } else {
      Invalid("bad /Differences of a Type 3 font");
    }
  }
}

// A name given by the caller is used as it is, so neither the range check nor the encoding is
// touched. Missing /CharProcs raises even when no target is set, as the target is looked at only
// after the procedure has been found.
void FntPT3::DrawGlyph(int code, const char* name) {
  if (!name || !*name) {
    if (code > 255 || code < 0) RaiseError<Error>(Error::LimitCheck);
    if (!fEncodingRead) ReadEncoding();
    name = fNames[code].c_str();
    if (!*name) return;
  }
  PdfDictionary* procedures = fSource->GetDict("/CharProcs");
  if (!procedures) Invalid("Type 3 font without /CharProcs");
  // The keys of the dictionary carry the slash that was dropped when the names were stored.
  const std::string key = std::string("/") + name;
  PdfStream* procedure = procedures->GetStream(key.c_str());
  if (!procedure || !fTarget) return;
  FFs* reader = procedure->OpenRead();
  if (!reader) return;
  try {
    fTarget->RunNested(fResources, reader);
  } catch (...) {
    reader->Release();
    throw;
  }
  reader->Release();
}

}  // namespace pdfengine
