// The document's fonts: those found by name and encoding are kept under that key, here and in
// the file (the "XXFontMap" document piece), so that an update of the file finds them again.
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/stringmap.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

namespace {

constexpr const char* kFontPiece = "XXFontMap";
constexpr size_t kMaxKey = 255;
constexpr int32_t kMaxFoundPath = 260;  // a font file found on the search path

const char* WithoutSlash(const char* name) { return name[0] == '/' ? name + 1 : name; }

// The reading side's font object attached to the dictionary, made when it has none.
void AttachFontObject(PdfDictionary* font) {
  if (gco_Cast<Fnt>(font->GetAttached())) return;
  gco_Release(PdfRes::MakeFont(font));  // made once and kept on the dictionary
}

// A standard font is written by name only, but the font object that measures and draws its text
// takes the program the system's font registry holds for the name (a metric-compatible face),
// so that its glyphs can be drawn; its widths stay the standard metrics.
void GiveSystemProgram(Fnt* standard, const char* name) {
  FntFT* program = FntFiles::Find(name);
  if (!program) return;
  standard->ReplaceProgram(program);
  program->Release();
}

}  // namespace

PdfDictionary* PdfUpd::KeptFont(const std::string& key) {
  if (!fFontRecordRead) {
    fFontRecordRead = true;
    if (PdfItem* record = GetCatalog()->Get("/PieceInfo/XXFontMap/Private")) fFontRecord = record->AsDictionary();
  }
  if (fFontRecord) {
    if (PdfDictionary* font = fFontRecord->GetDict(("/" + key).c_str())) {
      AttachFontObject(font);
      return font;
    }
  }
  auto found = fFoundFonts.find(key);
  if (found == fFoundFonts.end()) return nullptr;
  PdfItem* font = Get(found->second);
  return font ? font->AsDictionary() : nullptr;
}

void PdfUpd::KeepFont(const std::string& key, PdfDictionary* font) {
  fFoundFonts[key] = font->GetObjNum();
  if (!fFontRecord) fFontRecord = DocPieceData(kFontPiece);
  fFontRecord->PutRef(("/" + key).c_str(), font);
}

PdfDictionary* PdfUpd::FindFont(const char* name, const char* encoding) {
  if (!name || !*name) return nullptr;
  name = WithoutSlash(name);
  encoding = encoding ? WithoutSlash(encoding) : "";
  std::string key = std::string(name) + encoding;
  if (key.size() > kMaxKey) key.resize(kMaxKey);
  if (PdfDictionary* kept = KeptFont(key)) return kept;
  if (PdfDictionary* embedded = FontFromFileMap(name)) {
    KeepFont(key, embedded);
    return embedded;
  }
  if (!StdFont_Find(name)) return nullptr;
  PdfDictionary* font = NewStandardFont(name);
  const bool known = *encoding && CharEnc::IdFromName(encoding) > 0;
  if (known) font->PutName("/Encoding", encoding);
  Fnt* object = PdfRes::MakeFont(font);
  if (!known && object->GetEncodingId() == CharEnc::kStandard) {
    // Text is written in the Windows code page: a font in standard encoding is given that one.
    font->PutName("/Encoding", "/WinAnsiEncoding");
    font->SetAttached(nullptr);
    gco_Release(object);
    object = PdfRes::MakeFont(font);
  }
  GiveSystemProgram(object, name);
  gco_Release(object);
  KeepFont(key, font);
  return font;
}

StringMap* PdfUpd::FontFiles() {
  if (!fFontFiles) fFontFiles = StringMap::New();
  return fFontFiles;
}

bool PdfUpd::LoadFontMapFile(const char* path) { return path && FntFiles::LoadMapFile(path, FontFiles()) != nullptr; }

int PdfUpd::AddFontFile(const char* name, const char* file) {
  if (!name || !file) return 0;
  return FntFiles::AddToMap(FontFiles(), name, file);
}

PdfDictionary* PdfUpd::FontFromFileMap(const char* name) {
  const char* file = FntFiles::FileIn(fFontFiles, name);
  if (!file) return nullptr;
  int32_t status = 0;
  if (PdfDictionary* font = LoadFontFile(file, false, &status)) return font;
  char found[kMaxFoundPath + 1];
  if (rt_FindFile(found, sizeof found, file) != 1 || std::strcmp(found, file) == 0) return nullptr;
  return LoadFontFile(found, false, &status);
}

PdfDictionary* PdfUpd::NewFont(const PdfFontSpec& spec) {
  rt_Check(spec.kind >= 0 && spec.kind <= 2, "unknown font type");
  PdfDictionary* descriptor = PdfDictionary::New(this);
  descriptor->MakeIndirect();
  descriptor->PutName("/Type", "/FontDescriptor");
  descriptor->PutName("/FontName", spec.fontName);
  descriptor->PutInt("/Flags", spec.flags);
  descriptor->PutInt("/Ascent", spec.ascent);
  descriptor->PutInt("/Descent", spec.descent);
  descriptor->PutInt("/ItalicAngle", spec.italicAngle);
  descriptor->PutInts("/FontBBox", spec.bbox, 4);
  descriptor->PutInt("/CapHeight", spec.capHeight);
  descriptor->PutInt("/XHeight", spec.xHeight);
  descriptor->PutInt("/StemV", spec.stemV);
  PdfDictionary* font = PdfDictionary::New(this);
  font->MakeIndirect();
  font->PutName("/Type", "/Font");
  if (spec.kind == 0) {
    font->PutName("/Subtype", "/Type0");
    font->PutName("/BaseFont", spec.fontName);
    font->PutName("/Encoding", spec.encoding);
    PdfDictionary* cid = PdfDictionary::New(this);
    cid->PutName("/Type", "/Font");
    cid->PutName("/Subtype", "/CIDFontType0");
    cid->PutName("/BaseFont", spec.baseName ? spec.baseName : spec.fontName);
    cid->Put("/FontDescriptor", descriptor);
    cid->PutInt("/DW", spec.defaultWidth);
    PdfDictionary* system = PdfDictionary::New(this);
    const char* registry = spec.registry ? spec.registry : "";
    const char* ordering = spec.ordering ? spec.ordering : "";
    system->PutString("/Registry", registry, static_cast<int32_t>(std::strlen(registry)));
    system->PutString("/Ordering", ordering, static_cast<int32_t>(std::strlen(ordering)));
    system->PutInt("/Supplement", spec.supplement);
    cid->Put("/CIDSystemInfo", system);  // direct items pass to their container
    PdfArray* descendants = PdfArray::New(this);
    descendants->Append(cid);
    font->Put("/DescendantFonts", descendants);
  } else {
    font->PutName("/Subtype", spec.kind == 1 ? "/Type1" : "/TrueType");
    font->PutName("/BaseFont", spec.fontName);
    if (spec.encoding) font->PutName("/Encoding", spec.encoding);
    font->PutInt("/FirstChar", 0);
    font->PutInt("/LastChar", 255);
    const int32_t zeros[256] = {};
    font->PutInts("/Widths", zeros, 256);
    font->Put("/FontDescriptor", descriptor);
  }
  descriptor->Release();  // the document holds both
  font->Release();
  return font;
}

}  // namespace pdfengine
