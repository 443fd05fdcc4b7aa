/*
 * Prints, page by page, a line for each font resource found, giving its kind, base name, matching
 * standard font, encoding, ToUnicode map and font file. A walk starts from a page's resources and
 * then its annotation appearances, and goes down through nested forms and Type 3 fonts, gathering
 * lines in the order met. The text for a font dictionary is built by helpers that each read one
 * aspect of it and answer with a word such as "none" when it is missing. Two memories steer the
 * walk: a per-page set of objects already entered, and a map of finished descriptions that lasts
 * for the whole document.
 */
#include "hosts/PdfInfoFonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// Null gives an empty string, so callers test for a missing name with empty(); "/Type0" gives
// "Type0".
std::string Bare(const char* name) {
  if (!name) return "";
  return *name == '/' ? name + 1 : name;
}

// A subset's six capital letters and "+" stand before the font's own name.
std::string WithoutSubsetTag(const std::string& name) {
  // More than seven characters means something follows the plus: "ABCDEF+Arial" gives "Arial",
  // while "ABCDEF+" alone is kept whole rather than cut to nothing.
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return name.substr(7);
  }
  return name;
}

// A Type0 font is only a wrapper, so the subtype of its first descendant is added, as in "Type0
// (CIDFontType2)". A missing or empty descendant array leaves plain "Type0".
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
  // The kind picks the parser: code maps for /Encoding, and for /ToUnicode a separate reading for
  // fonts with one-byte codes.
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
  // Without the entry a simple font falls back on the encoding inside its font program; a Type0
  // font has no such fallback, hence "none".
  if (!item) return typeZero ? "none" : "built-in";
  if (const char* name = font->GetName("/Encoding")) return Bare(name);
  if (PdfStream* stream = font->GetStream("/Encoding")) return "embedded CMap (" + Entries(stream, kCMapCodes) + ")";
  if (PdfDictionary* dict = font->GetDict("/Encoding")) {
    std::string base = Bare(dict->GetName("/BaseEncoding"));
    std::string text = base.empty() ? "built-in" : base;
    if (dict->GetArray("/Differences")) text += " with Differences";
    return text;
  }
  // The entry exists but is neither a name, a stream nor a dictionary.
  return "unreadable";
}

// The program the font draws with: the one the file embeds, else the system font its name finds.
std::string FontFile(PdfDictionary* font, const std::string& base) {
  // A Type0 font keeps its descriptor on the descendant, not on itself. With an empty descendant
  // array there is no descriptor, and the lookup by name below decides.
  PdfDictionary* described = font;
  if (PdfArray* descendants = font->GetArray("/DescendantFonts")) {
    described = descendants->Count() > 0 ? descendants->GetDict(0) : nullptr;
  }
  PdfDictionary* descriptor = described ? described->GetDict("/FontDescriptor") : nullptr;
  for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
    // The + 1 skips the slash of the key: "/FontFile2" is shown as "embedded (FontFile2)".
    if (descriptor && descriptor->GetStream(key)) return std::string("embedded (") + (key + 1) + ")";
  }
  FntFT* system = base.empty() ? nullptr : FntFiles::Find(WithoutSubsetTag(base).c_str());
  // The path is copied into a string before the font that supplied it is released.
  const std::string path = system && system->GetPath() ? system->GetPath() : "none";
  if (system) system->Release();
  return path;
}

// The base name is printed with its subset tag, but the standard font is looked up without it. A
// Type 3 font has no font file to seek, since its glyphs are content streams.
std::string Describe(PdfDictionary* font) {
  const std::string base = Bare(font->GetName("/BaseFont"));
  const bool typeZero = Bare(font->GetName("/Subtype")) == "Type0";
  const StdFontRecord* standard = base.empty() ? nullptr : StdFont_Find(WithoutSubsetTag(base).c_str());
  return Kind(font) + ", base " + (base.empty() ? "none" : base) + ", standard " + (standard ? standard->name : "none") +
         ", encoding " + Encoding(font, typeZero) + ", ToUnicode " +
         Entries(font->GetStream("/ToUnicode"), typeZero ? kCMapToUnicode : kCMapOneByteToUnicode) + ", file " +
         (Bare(font->GetName("/Subtype")) == "Type3" ? "none" : FontFile(font, base));
}

// The fonts one page uses: those its resources name, then those of the form XObjects,
// annotation appearances and Type 3 glyph procedures these lead to. Every resource dictionary,
// form and font is walked once, so that shared and self-using objects end; a font found inside
// another object is named by the resource names that lead to it.
class PageFonts {
 public:
  explicit PageFonts(std::map<PdfDictionary*, std::string>& described) : described_(described) {}

  void Resources(PdfDictionary* resources, const std::string& path, int depth) {
    // The depth is tested before the insert, so a dictionary refused as too deep is not marked and
    // can still be walked when a shorter path reaches it.
    if (!resources || depth > kMaxDepth || !seen_.insert(resources).second) return;
    if (PdfDictionary* fonts = resources->GetDict("/Font")) Fonts(fonts, path, depth);
    PdfDictionary* xobjects = resources->GetDict("/XObject");
    if (!xobjects) return;
    PdfDiterator* entry = PdfDiterator::New(xobjects);
    for (; entry->Key(); entry->Next()) {
      PdfItem* value = entry->Value();
      PdfStream* form = value ? value->AsStream() : nullptr;
      // The trailing space separates the names on the way down, so a nested font's line reads as
      // the form's key followed by the font's key.
      if (form && Bare(form->GetName("/Subtype")) == "Form") Form(form, path + entry->Key() + " ", depth);
    }
    entry->Release();
  }

  // The normal, rollover and down appearances of every annotation, each state of them.
  void Appearances(PdfDictionary* page) {
    PdfArray* annotations = page ? page->GetArray("/Annots") : nullptr;
    for (int32_t i = 0; annotations && i < annotations->Count(); ++i) {
      PdfDictionary* annotation = annotations->GetDict(i);
      PdfDictionary* appearance = annotation ? annotation->GetDict("/AP") : nullptr;
      for (const char* kind : {"/N", "/R", "/D"}) {
        PdfItem* item = appearance ? appearance->Get(kind) : nullptr;
        // Annotations are numbered from 1 by their place in the array, counting those without an
        // appearance.
        const std::string path = "annotation " + std::to_string(i + 1) + " " + kind + " ";
        if (PdfStream* stream = item ? item->AsStream() : nullptr) {
          Form(stream, path, 0);
        } else if (PdfDictionary* states = item ? item->AsDictionary() : nullptr) {
          // An appearance entry that is no stream is a dictionary of states, such as a check box's
          // on and off, each with its own form.
          PdfDiterator* state = PdfDiterator::New(states);
          for (; state->Key(); state->Next()) {
            PdfItem* value = state->Value();
            if (PdfStream* form = value ? value->AsStream() : nullptr) Form(form, path + state->Key() + " ", 0);
          }
          state->Release();
        }
      }
    }
  }

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Deeper nesting than this is not walked: a file cannot make the walk run out of stack.
  static constexpr int kMaxDepth = 64;

  void Form(PdfStream* form, const std::string& path, int depth) {
    // The form is marked before its resources are walked; a form that names itself among its
    // XObjects therefore stops here.
    if (seen_.insert(form).second) Resources(form->GetDict("/Resources"), path, depth + 1);
  }

  void Fonts(PdfDictionary* fonts, const std::string& path, int depth) {
    PdfDiterator* entry = PdfDiterator::New(fonts);
    for (; entry->Key(); entry->Next()) {
      PdfItem* value = entry->Value();
      PdfDictionary* font = value ? value->AsDictionary() : nullptr;
      if (!font) {
        lines_.push_back("  " + path + entry->Key() + ": not a font dictionary");
        continue;
      }
      auto known = described_.find(font);
      // Looked up before describing, because describing parses maps and may load a system font.
      if (known == described_.end()) known = described_.emplace(font, Describe(font)).first;
      lines_.push_back("  " + path + entry->Key() + ": " + known->second);
      // Only the descent is guarded by the set: a font under two resource names gets a line for
      // each, but its own resources are walked once. Its line is added first, so it stands above
      // those of the fonts inside it.
      if (Bare(font->GetName("/Subtype")) == "Type3" && seen_.insert(font).second)
        Resources(font->GetDict("/Resources"), path + entry->Key() + " ", depth + 1);
    }
    entry->Release();
  }

  std::map<PdfDictionary*, std::string>& described_;
  std::set<PdfDictionary*> seen_;
  std::vector<std::string> lines_;
};

}  // namespace

void PrintFonts(PdfDoc* doc) {
  std::map<PdfDictionary*, std::string> described;  // fonts shared by pages load once
  const int32_t pages = doc->GetPageCount();
  for (int32_t i = 0; i < pages; ++i) {
    PdfPage* page = doc->GetPage(i);
    // A new walker for each page empties the set of seen objects, so a font shared by pages is
    // listed under each of them.
    PageFonts fonts(described);
    if (page) {
      fonts.Resources(page->GetResources(), "", 0);
      fonts.Appearances(page->GetDict());
    }
    // A page that could not be fetched also ends here, as its walker gathered nothing.
    if (fonts.Lines().empty()) {
      std::printf("page %d: no fonts\n", i + 1);
      continue;
    }
    std::printf("page %d:\n", i + 1);
    for (const std::string& line : fonts.Lines()) std::printf("%s\n", line.c_str());
  }
}

}  // namespace pdfhost
