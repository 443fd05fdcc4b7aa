// libFuzzer target for the simple and CID fonts: the first byte chooses the font kind (Type 1,
// TrueType, CID) and the flags, the text up to the first zero byte is the rest of the font
// dictionary, and the bytes after it are object 5, the embedded program (which the dictionary
// may also name as its ToUnicode map or glyph map). The font is built from a document holding
// both, and asked for widths, vertical metrics, glyph bitmaps of both depths and outlines. Engine errors are expected;
// nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstring>
#include <string>

#include "EngineFuzz.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"

using namespace pdfengine;

namespace {

// A file of the program as object 5 and the font as object 10, with its cross-reference table.
std::string FontFile(const std::string& entries, const std::string& program, const char* subtype, bool trueType,
                     int flags) {
  std::string out = "%PDF-1.4\n";
  const size_t catalog = out.size();
  out += "1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const size_t stream = out.size();
  out += "5 0 obj\n<< /Length " + std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream\nendobj\n";
  const size_t font = out.size();
  out += std::string("10 0 obj\n<< /Type /Font /Subtype ") + subtype +
         " /BaseFont /ABCDEF+Fuzz /FontDescriptor << /Flags " + std::to_string(flags) + (trueType ? " /FontFile2" : " /FontFile3") +
         " 5 0 R >> " + entries + " >>\nendobj\n";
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
  const std::string file =
      FontFile(entries, program, subtype, trueType, (data[0] & 0x80 ? 0x10000 : 0) | (data[0] & 0x46));
  PdfDoc* doc = OpenFuzzDocument(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  if (!doc) return 0;
  try {
    PdfItem* item = doc->Get(10);
    PdfDictionary* dictionary = item ? item->AsDictionary() : nullptr;
    FntPT1* font = FntPT1::NewEx(dictionary, kind, dictionary);
    if (font) {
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
