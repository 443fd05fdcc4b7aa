#include "hosts/PdfInfoFonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfhost {

namespace {

using namespace pdfengine;

std::string Bare(const char* name) {
  if (!name) return "";
  return *name == '/' ? name + 1 : name;
}

// A subset's six capital letters and "+" stand before the font's own name.
std::string WithoutSubsetTag(const std::string& name) {
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return name.substr(7);
  }
  return name;
}

std::string Kind(PdfDictionary* font) {
  std::string kind = Bare(font->GetName("/Subtype"));
  if (kind != "Type0") return kind.empty() ? "unknown" : kind;
  PdfArray* descendants = font->GetArray("/DescendantFonts");
  PdfDictionary* cid = descendants && descendants->Count() > 0 ? descendants->GetDict(0) : nullptr;
  const std::string cidKind = cid ? Bare(cid->GetName("/Subtype")) : "";
  return cidKind.empty() ? kind : kind + " (" + cidKind + ")";
}

// The entries of a code map from a stream of the document, or why there are none.
std::string Entries(PdfStream* stream, int kind) {
  if (!stream) return "none";
  FFs* data = stream->OpenRead();
  WideCMap* map = kind == kCMapCodes        ? WideCMap::NewFromStream(data)
                  : kind == kCMapToUnicode ? WideCMap::NewToUnicode(data)
                                           : WideCMap::NewToUnicodeOneByte(data);
  if (!map) return "refused";
  const std::string text = std::to_string(map->GetMappingCount()) + " entries";
  map->Release();
  return text;
}

std::string Encoding(PdfDictionary* font, bool typeZero) {
  PdfItem* item = font->Get("/Encoding");
  if (!item) return typeZero ? "none" : "built-in";
  if (const char* name = font->GetName("/Encoding")) return Bare(name);
  if (PdfStream* stream = font->GetStream("/Encoding")) return "embedded CMap (" + Entries(stream, kCMapCodes) + ")";
  if (PdfDictionary* dict = font->GetDict("/Encoding")) {
    std::string base = Bare(dict->GetName("/BaseEncoding"));
    std::string text = base.empty() ? "built-in" : base;
    if (dict->GetArray("/Differences")) text += " with Differences";
    return text;
  }
  return "unreadable";
}

// The program the font draws with: the one the file embeds, else the system font its name finds.
std::string FontFile(PdfDictionary* font, const std::string& base) {
  PdfDictionary* described = font;
  if (PdfArray* descendants = font->GetArray("/DescendantFonts")) {
    described = descendants->Count() > 0 ? descendants->GetDict(0) : nullptr;
  }
  PdfDictionary* descriptor = described ? described->GetDict("/FontDescriptor") : nullptr;
  for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
    if (descriptor && descriptor->GetStream(key)) return std::string("embedded (") + (key + 1) + ")";
  }
  FntFT* system = base.empty() ? nullptr : FntFiles::Find(WithoutSubsetTag(base).c_str());
  const std::string path = system && system->GetPath() ? system->GetPath() : "none";
  if (system) system->Release();
  return path;
}

std::string Describe(PdfDictionary* font) {
  const std::string base = Bare(font->GetName("/BaseFont"));
  const bool typeZero = Bare(font->GetName("/Subtype")) == "Type0";
  const StdFontRecord* standard = base.empty() ? nullptr : StdFont_Find(WithoutSubsetTag(base).c_str());
  return Kind(font) + ", base " + (base.empty() ? "none" : base) + ", standard " + (standard ? standard->name : "none") +
         ", encoding " + Encoding(font, typeZero) + ", ToUnicode " +
         Entries(font->GetStream("/ToUnicode"), typeZero ? kCMapToUnicode : kCMapOneByteToUnicode) + ", file " +
         (Bare(font->GetName("/Subtype")) == "Type3" ? "none" : FontFile(font, base));
}

}  // namespace

void PrintFonts(PdfDoc* doc) {
  std::map<PdfDictionary*, std::string> described;  // fonts shared by pages load once
  const int32_t pages = doc->GetPageCount();
  for (int32_t i = 0; i < pages; ++i) {
    PdfPage* page = doc->GetPage(i);
    PdfDictionary* resources = page ? page->GetResources() : nullptr;
    PdfDictionary* fonts = resources ? resources->GetDict("/Font") : nullptr;
    if (!fonts) {
      std::printf("page %d: no fonts\n", i + 1);
      continue;
    }
    std::printf("page %d:\n", i + 1);
    PdfDiterator* entry = PdfDiterator::New(fonts);
    for (; entry->Key(); entry->Next()) {
      PdfItem* value = entry->Value();
      PdfDictionary* font = value ? value->AsDictionary() : nullptr;
      if (!font) {
        std::printf("  %s: not a font dictionary\n", entry->Key());
        continue;
      }
      auto known = described.find(font);
      if (known == described.end()) known = described.emplace(font, Describe(font)).first;
      std::printf("  %s: %s\n", entry->Key(), known->second.c_str());
    }
    entry->Release();
  }
}

}  // namespace pdfhost
