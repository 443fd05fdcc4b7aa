// libFuzzer target for the simple, CID and Type 0 fonts: the first byte chooses the font kind
// (Type 1, TrueType, CID, or with bit 0x20 a Type 0 font whose /Encoding is object 5) and the
// flags, the text up to the first zero byte is the rest of the font dictionary, and the bytes
// after it are object 5, the embedded program (which the dictionary may also name as its
// ToUnicode map or glyph map) or the CMap. The font is built from a document holding both, and
// asked for widths, vertical metrics, glyph bitmaps of both depths and outlines; a Type 0 font
// also decodes a few strings. Engine errors are expected; nothing may crash, reach a fatal stop
// or leak.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFuzz.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"

using namespace pdfengine;

namespace {

// A file of the program as object 5 and the font as object 10, with its cross-reference table.
std::string FontFile(const std::string& entries, const std::string& program, const char* subtype, bool trueType,
                     int flags, bool typeZero) {
  std::string out = "%PDF-1.4\n";
  const size_t catalog = out.size();
  out += "1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const size_t stream = out.size();
  out += "5 0 obj\n<< /Length " + std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream\nendobj\n";
  const size_t font = out.size();
  const std::string fontDictionary = std::string("<< /Type /Font /Subtype ") + subtype +
                                     " /BaseFont /ABCDEF+Fuzz /FontDescriptor << /Flags " + std::to_string(flags) +
                                     (typeZero ? "" : trueType ? " /FontFile2 5 0 R" : " /FontFile3 5 0 R") + " >> " + entries + " >>";
  out += "10 0 obj\n" +
         (typeZero ? "<< /Type /Font /Subtype /Type0 /BaseFont /Fuzz /Encoding 5 0 R /DescendantFonts [" + fontDictionary + "] >>"
                   : fontDictionary) +
         "\nendobj\n";
  const size_t xref = out.size();
  char line[32];
  out += "xref\n0 11\n0000000000 65535 f \n";
  for (int n = 1; n <= 10; ++n) {
    const size_t at = n == 1 ? catalog : n == 5 ? stream : n == 10 ? font : 0;
    std::snprintf(line, sizeof line, at ? "%010zu 00000 n \n" : "%010zu 65535 f \n", at);
    out += line;
  }
  out += "trailer\n<< /Size 11 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartEngineForFuzzing();
  if (size < 1 || size > (1 << 20)) return 0;
  const auto* text = reinterpret_cast<const char*>(data + 1);
  const size_t textLength = strnlen(text, size - 1);
  const std::string entries(text, textLength);
  const std::string program = textLength + 1 < size - 1 ? std::string(text + textLength + 1, size - 2 - textLength) : "";
  const bool cid = data[0] & 0x10;
  const bool trueType = data[0] & 1;
  const int kind = cid ? FntPT1::kCID : trueType ? FntPT1::kTrueType : FntPT1::kType1;
  const char* subtype = cid ? (trueType ? "/CIDFontType2" : "/CIDFontType0") : trueType ? "/TrueType" : "/Type1";
  const bool typeZero = data[0] & 0x20;
  if (typeZero) subtype = trueType ? "/CIDFontType2" : "/CIDFontType0";
  const std::string file =
      FontFile(entries, program, subtype, trueType, (data[0] & 0x80 ? 0x10000 : 0) | (data[0] & 0x46), typeZero);
  PdfDoc* doc = OpenFuzzDocument(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  if (!doc) return 0;
  try {
    PdfItem* item = doc->Get(10);
    PdfDictionary* dictionary = item ? item->AsDictionary() : nullptr;
    FntPT1* font = !dictionary ? nullptr
                   : typeZero  ? gco_Cast<FntPT1>(FntPT0_New(dictionary))
                               : FntPT1::NewEx(dictionary, kind, dictionary);
    if (font) {
      std::vector<uint8_t> cids;
      std::vector<char16_t> unicode;
      for (const char* text : {"A", "\x81\x40\x81", "\xFF\xFF\xFF\xFF\x20", "\x82\x30\x81\x30\x41"})
        font->DecodeText(reinterpret_cast<const uint8_t*>(text), static_cast<int>(std::strlen(text)), &cids, &unicode);
      const double m[6] = {17, 1, -2, 15, 0, 0};
      font->SetMatrix(m);
      font->GetDingbatsMap();
      for (int code : {0, 32, 65, 97, 200, 255, 256, 1000, 65535}) {
        try {
          font->GetWidth(code);
          double w1y, vx, vy;
          font->GetVerticalMetrics(code, &w1y, &vx, &vy);
        } catch (const EngineException&) {
        }
        for (int depth : {1, 8}) font->FreeGlyphRecord(font->RenderGlyph(code, depth));
        font->FreeOutline(font->GetGlyphOutline(code));
      }
      font->Release();
    }
  } catch (const EngineException&) {
  }
  doc->Release();
  return 0;
}
