// Font files embedded in written PDF: a TrueType file or a Type 1 file becomes a simple font
// with its widths, its descriptor and the file's bytes as its program. FreeType reads the
// metrics and character maps; the program is the file as it is.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfemfont.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

namespace {

enum Format { kOther = 0, kTrueType = 1, kType1 = 2, kCFF = 3 };

Format FormatOf(FT_Face face) {
  const char* name = FT_Get_Font_Format(face);
  if (!name) return kOther;
  if (!std::strcmp(name, "TrueType")) return kTrueType;
  if (!std::strcmp(name, "Type 1")) return kType1;
  if (!std::strcmp(name, "CFF")) return kCFF;
  return kOther;
}

// The licence bits: none of "restricted", "no subsetting"... forbidding, or an explicit
// permission to preview, print or edit.
bool AllowsEmbedding(FT_Face face) {
  const auto* os2 = FT_IS_SFNT(face) ? static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)) : nullptr;
  const unsigned bits = os2 && os2->version != 0 && os2->version != 0xFFFF ? os2->fsType : 0;
  return (bits & (0x0001 | 0x0002 | 0x0200)) == 0 || (bits & (0x0004 | 0x0008)) != 0;
}

bool HasMap(FT_Face face, int platform, int encoding) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    if (face->charmaps[i]->platform_id == platform && face->charmaps[i]->encoding_id == encoding) return true;
  }
  return false;
}

struct Scale {
  FT_Long unitsPerEm;
  int32_t operator()(FT_Long units) const {
    const FT_Long em = unitsPerEm > 0 ? unitsPerEm : 1000;
    return static_cast<int32_t>((units * 1000 + em / 2) / em);
  }
};

// The glyph of the code through the chosen map, loaded without scaling; false when none.
bool LoadCode(FT_Face face, FT_ULong code) {
  const FT_UInt glyph = FT_Get_Char_Index(face, code);
  return glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0;
}

std::string BaseName(FT_Face face) {
  std::string name = face->family_name ? face->family_name : "";
  const bool symbol = name == "Symbol";
  if (!symbol && face->style_name) name += std::string("-") + face->style_name;
  for (char& c : name) {
    if (c == ' ') c = '-';
  }
  return name;
}

// The Symbol encoding's names of codes 32 to 255, each run of named codes after its first code.
PdfDictionary* SymbolEncoding(PdfDoc* doc) {
  PdfDictionary* encoding = PdfDictionary::New(doc);
  encoding->MakeIndirect();
  encoding->PutName("/Type", "/Encoding");
  PdfArray* differences = PdfArray::New(doc);
  CharEnc* symbol = CharEnc::New(CharEnc::kSymbol);
  bool inRun = false;
  for (int code = 32; code < 256; ++code) {
    const char* name = symbol->GetNames()[code];
    if (!name || !*name) {
      inRun = false;
      continue;
    }
    if (!inRun) differences->PutInt(differences->Count(), code);
    differences->PutName(differences->Count(), name);
    inRun = true;
  }
  symbol->Release();
  encoding->Put("/Differences", differences);
  encoding->Release();  // the document holds it
  return encoding;
}

// /Length1 to /Length3 of a Type 1 file in its text form; false when it has no eexec part.
bool Type1Lengths(const std::vector<char>& file, int32_t lengths[3]) {
  const int32_t size = static_cast<int32_t>(file.size());
  int32_t clear = -1;
  for (int32_t start = 0; start < size && clear < 0;) {
    int32_t end = start;
    while (end < size && end - start < 1024 && file[end] != '\n' && file[end] != '\r') ++end;
    if (file[start] != '%') {
      int tokens = 0;
      for (int32_t at = start; at < end && tokens < 64;) {
        while (at < end && (file[at] == ' ' || file[at] == '\t')) ++at;
        const int32_t tokenStart = at;
        while (at < end && file[at] != ' ' && file[at] != '\t') ++at;
        if (at > tokenStart) {
          ++tokens;
          if (at - tokenStart == 5 && !std::memcmp(&file[tokenStart], "eexec", 5)) {
            clear = tokenStart + 6;  // past the token and the byte after it
            break;
          }
        }
      }
    }
    start = end + 1;
  }
  if (clear < 0 || clear > size) return false;
  int32_t trailer = 0;
  const int32_t from = size > 1023 ? size - 1023 : 0;
  for (int32_t at = size - 11; at >= from; --at) {
    if (std::memcmp(&file[at], "cleartomark", 11) != 0) continue;
    int32_t before = at - 1;
    while (before >= clear && (file[before] == '0' || static_cast<unsigned char>(file[before]) < '!')) --before;
    trailer = size - (before + 1);
    break;
  }
  lengths[0] = clear;
  lengths[2] = trailer;
  lengths[1] = size - clear - trailer;
  return lengths[1] >= 0;
}

// The font-file stream with the file's bytes and lengths; null when they cannot be read.
PdfStream* FontFile(PdfDoc* doc, const char* path, Format format) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int32_t lengths[3] = {static_cast<int32_t>(bytes.size()), 0, 0};
  if (format == kType1 && !Type1Lengths(bytes, lengths)) return nullptr;
  PdfStream* stream = PdfStream::New(doc);
  stream->MakeIndirect();
  stream->PutName("/Filter", "/FlateDecode");
  stream->PutInt("/Length1", lengths[0]);
  if (format == kType1) {
    stream->PutInt("/Length2", lengths[1]);
    stream->PutInt("/Length3", lengths[2]);
  }
  FFs* out = stream->OpenWrite();
  out->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  out->Release();
  stream->Release();  // the document holds it
  return stream;
}

PdfDictionary* BuildFont(PdfUpd* doc, FT_Face face, Format format, const char* path, int32_t* status) {
  PdfStream* program = FontFile(doc, path, format);
  if (!program) {
    *status = kFontFileNotWritten;
    return nullptr;
  }
  const std::string base = BaseName(face);
  const Scale scale{face->units_per_EM};
  PdfDictionary* font = PdfDictionary::New(doc);
  font->MakeIndirect();
  font->PutName("/Type", "/Font");
  font->PutName("/Subtype", format == kTrueType ? "/TrueType" : "/Type1");
  font->PutName("/BaseFont", base.c_str());
  const char* encodingName = nullptr;
  if (base == "Symbol") font->Put("/Encoding", SymbolEncoding(doc));
  else if (HasMap(face, 3, 1)) encodingName = "/WinAnsiEncoding";
  else if (face->num_charmaps == 0 || !HasMap(face, 3, 0)) encodingName = "/MacRomanEncoding";
  if (encodingName) font->PutName("/Encoding", encodingName);

  int32_t widths[256] = {};
  int first = -1, last = -1;
  for (int code = 0; code < 256; ++code) {
    if (!LoadCode(face, static_cast<FT_ULong>(code))) continue;
    widths[code] = scale(face->glyph->metrics.horiAdvance);
    if (first < 0) first = code;
    last = code;
  }
  if (first < 0) first = last = 0;
  font->PutInt("/FirstChar", first);
  font->PutInt("/LastChar", last);
  font->PutInts("/Widths", widths + first, last - first + 1);

  const auto* os2 = FT_IS_SFNT(face) ? static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)) : nullptr;
  const auto* post = FT_IS_SFNT(face) ? static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)) : nullptr;
  const bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  int32_t flags = encodingName ? 32 : 4;
  if (FT_IS_FIXED_WIDTH(face)) flags |= 1;
  if (italic) flags |= 64;
  if (!(os2 && os2->panose[1] > 10 && os2->panose[2] == 2)) flags |= 2;
  const int32_t box[4] = {scale(face->bbox.xMin), scale(face->bbox.yMin), scale(face->bbox.xMax),
                          scale(face->bbox.yMax)};
  PdfDictionary* descriptor = PdfDictionary::New(doc);
  descriptor->MakeIndirect();
  descriptor->PutName("/Type", "/FontDescriptor");
  descriptor->PutName("/FontName", base.c_str());
  descriptor->PutInt("/Flags", flags);
  descriptor->PutInts("/FontBBox", box, 4);
  descriptor->PutInt("/ItalicAngle", post ? static_cast<int32_t>(post->italicAngle / 65536.0) : (italic ? 10 : 0));
  descriptor->PutInt("/Ascent", scale(face->ascender));
  descriptor->PutInt("/Descent", scale(face->descender));
  descriptor->PutInt("/CapHeight", LoadCode(face, 'X') ? scale(face->glyph->metrics.height) : 600);
  descriptor->PutInt("/StemV", LoadCode(face, '!') ? scale(face->glyph->metrics.width) : 100);
  font->Put("/FontDescriptor", descriptor);
  descriptor->Release();  // the document holds it
  descriptor->Put(format == kTrueType ? "/FontFile2" : "/FontFile", program);
  font->Release();  // the document holds it
  return font;
}

}  // namespace

PdfDictionary* PdfUpd::LoadFontFile(const char* path, bool force, int32_t* status) {
  FT_Face face = nullptr;
  // Through the class, so that the thread's FreeType library goes when the engine stops.
  FntFT::Class();
  const FT_Error error = FT_New_Face(FntFT::Library(), path, 0, &face);
  if (error) {
    *status = error == FT_Err_Cannot_Open_Resource ? kFontFileUnreadable : kFontFileNotFont;
    return nullptr;
  }
  const Format format = FormatOf(face);
  // A font that is not TrueType and has a second, custom or symbol map shows its codes with it.
  FT_CharMap map = face->num_charmaps > 0 ? face->charmaps[0] : nullptr;
  if (format != kTrueType && face->num_charmaps == 2 &&
      (face->charmaps[1]->encoding == FT_ENCODING_ADOBE_CUSTOM || face->charmaps[1]->encoding == FT_ENCODING_MS_SYMBOL)) {
    map = face->charmaps[1];
  }
  if (map) FT_Set_Charmap(face, map);
  PdfDictionary* font = nullptr;
  if (!force && !AllowsEmbedding(face)) *status = kFontNotEmbeddable;
  else if (format == kTrueType || format == kType1) font = BuildFont(this, face, format, path, status);
  FT_Done_Face(face);
  if (font) font->SetAttached(FntPT1::NewEx(font, format == kTrueType ? FntPT1::kTrueType : FntPT1::kType1, font));
  return font;
}

}  // namespace pdfengine
