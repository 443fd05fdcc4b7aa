// Type 0 fonts: a composite font whose codes pass through a CMap to the CIDs of its descendant
// CIDFont, measured and drawn by the CID machinery of the simple font. Identity-H and
// Identity-V take two-byte codes as CIDs; any other CMap is one of the named CMaps of the
// encoding folder or a CMap stream of the file. A font without a program of its own takes a
// system font of its name or of its character set, else the program the font mapping file
// gives it.
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/fntpt0map.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

bool EndsVertical(const std::string& name) { return name.size() >= 2 && name.compare(name.size() - 2, 2, "-V") == 0; }

// The collection of the descendant ("Japan1", "GB1"), or empty.
std::string OrderingOf(PdfDictionary* descendant) {
  PdfDictionary* system = descendant->GetDict("/CIDSystemInfo");
  int32_t length = 0;
  const uint8_t* ordering = system ? system->GetString("/Ordering", &length) : nullptr;
  return ordering ? std::string(reinterpret_cast<const char*>(ordering), static_cast<size_t>(length)) : std::string();
}

// The system font for a font without a program: by its name, then by the character set of its
// kind (vertical for a negative kind), then through the font mapping file.
FntFT* SystemProgram(const char* name, int kind) {
  if (FntFT* found = FntFiles::Find(name)) return found;
  FntFT* byCharset = kind < 0 ? FntFiles::FindVertical(-kind) : kind > 0 ? FntFiles::FindHorizontal(kind) : nullptr;
  return byCharset ? byCharset : FntPT0_MappedProgram(name);
}

// A CMap stream with the parent its dictionary names (/UseCMap: a named CMap or another
// stream, followed at most kParentDepth deep); null when the stream does not read.
constexpr int kParentDepth = 8;

WideCMap* ReadCMapStream(PdfStream* stream, int depth) {
  WideCMap* map = WideCMap::NewFromStream(stream->OpenRead());
  if (!map || depth >= kParentDepth) return map;
  PdfItem* parent = stream->Get("/UseCMap");
  PdfName* name = parent ? parent->AsName() : nullptr;
  PdfStream* embedded = parent && !name ? parent->AsStream() : nullptr;
  if (name) map->UseParent(WideCMap::NewByName(name->GetText() + 1));
  else if (embedded && embedded != stream) map->UseParent(ReadCMapStream(embedded, depth + 1));
  return map;
}

}  // namespace

Fnt* FntPT0_New(PdfDictionary* font) {
  PdfArray* descendants = font->GetArray("/DescendantFonts");
  if (!descendants) RaiseErrorMsg<PDE>(PDE::invalidobject, "Type 0 font without /DescendantFonts");
  PdfItem* encoding = font->Get("/Encoding");
  PdfName* encodingName = encoding ? encoding->AsName() : nullptr;
  PdfStream* embedded = encoding && !encodingName ? encoding->AsStream() : nullptr;
  if (encoding && !encodingName && !embedded) RaiseErrorMsg<PDE>(PDE::invalidobject, "Type 0 font with a bad /Encoding");
  std::string name;
  if (encodingName) name = encodingName->GetText() + 1;
  else if (embedded && embedded->GetName("/CMapName")) name = embedded->GetName("/CMapName") + 1;
  WideCMap* codes = nullptr;
  if (embedded) {
    codes = ReadCMapStream(embedded, 0);
    if (!codes) RaiseErrorMsg<PDE>(PDE::invalidobject, "Type 0 font whose CMap stream does not read");
  }
  PdfDictionary* descendant = descendants->GetDict(0);
  if (!descendant) {
    gco_Release(codes);
    return nullptr;
  }
  FntPT1* made = nullptr;
  try {
    made = FntPT1::NewEx(descendant, FntPT1::kCID, font);
  } catch (...) {
    gco_Release(codes);
    throw;
  }
  if (!made) {
    gco_Release(codes);
    return nullptr;
  }
  const std::string ordering = OrderingOf(descendant);
  const bool identity = !embedded && (name == "Identity-H" || name == "Identity-V");
  if (!identity && !codes && !name.empty()) codes = WideCMap::NewByName(name.c_str());
  if (codes) {
    made->TakeCMap(codes, EndsVertical(name), ordering.c_str());
  } else {
    if (!identity) rt_Warn("Type 0 font: the CMap %s cannot be read, its codes are taken as CIDs", name.empty() ? "(none)" : name.c_str());
    made->TakeIdentityEncoding(EndsVertical(name), identity ? ordering.c_str() : nullptr);
  }
  if (!made->HasProgram() && made->GetToUnicodeKind() != 0) {
    if (FntFT* program = SystemProgram(made->GetName(), made->GetToUnicodeKind())) {
      made->ReplaceProgram(program);
      program->Release();
    }
  }
  return made;
}

}  // namespace pdfengine
