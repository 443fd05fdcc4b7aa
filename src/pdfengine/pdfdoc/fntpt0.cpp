// Type 0 fonts: a composite font whose two-byte codes are the CIDs of its descendant CIDFont
// (the Identity-H and Identity-V encodings), measured and drawn by the CID machinery of the
// simple font; one without a program of its own, and none among the system's fonts, takes the
// program the font mapping file gives it. Other CMaps are not read here: such a font stands in
// with fixed metrics, warned.
#include <cstring>
#include <string>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/pdfdoc/fntpt0map.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

Fnt* FntPT0_New(PdfDictionary* font, Fnt* (*standIn)(PdfDictionary*)) {
  PdfArray* descendants = font->GetArray("/DescendantFonts");
  if (!descendants) RaiseErrorMsg<PDE>(PDE::invalidobject, "Type 0 font without /DescendantFonts");
  PdfDictionary* descendant = descendants->GetDict(0);
  if (!descendant) return nullptr;
  const char* encoding = font->GetName("/Encoding");
  if (!encoding || (std::strcmp(encoding, "/Identity-H") != 0 && std::strcmp(encoding, "/Identity-V") != 0)) {
    rt_Warn("Type 0 font %s: only the Identity encodings are read, fixed widths stand in",
            encoding ? encoding : "with an embedded CMap");
    return standIn(font);
  }
  FntPT1* made = FntPT1::NewEx(descendant, FntPT1::kCID, font);
  if (!made) return nullptr;
  PdfDictionary* system = descendant->GetDict("/CIDSystemInfo");
  int32_t length = 0;
  const uint8_t* ordering = system ? system->GetString("/Ordering", &length) : nullptr;
  made->TakeIdentityEncoding(std::strcmp(encoding, "/Identity-V") == 0,
                             ordering ? std::string(reinterpret_cast<const char*>(ordering), static_cast<size_t>(length)).c_str() : nullptr);
  if (!made->HasProgram()) {
    if (FntFT* program = FntPT0_MappedProgram(made->GetName())) {
      made->ReplaceProgram(program);
      program->Release();
    }
  }
  return made;
}

}  // namespace pdfengine
