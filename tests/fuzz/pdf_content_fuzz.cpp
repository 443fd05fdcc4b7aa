// libFuzzer target for the content interpreter: the bytes up to the first zero byte are a page's
// content, the bytes after it the program of a type 4 tint transform. The page's resources hold
// an image, a form that draws itself, a Separation space over that program, a font, graphics
// states (one with a soft mask whose group sets the same mask), a shading, a tiling pattern
// whose cell fills with itself, a shading pattern, an optional-content group and a Type 3 font
// whose glyph shows itself; the page is drawn through PDiGfx and the device base onto a sink that draws
// nothing, and as a metafile page through the metafile sink. Engine errors are expected; nothing
// may crash, loop, reach a fatal stop or leak.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFuzz.h"
#include "pdfengine/devices/PdfPageMetafiles.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/pdfdoc/pdf.h"

using namespace pdfengine;

namespace {

std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string PageFile(const std::string& content, const std::string& program) {
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 64 64] /Contents 4 0 R /Resources << /XObject << /Im 5 0 R /Fm 6 0 R >> "
      "/ColorSpace << /CS0 [/Separation /S /DeviceRGB 7 0 R] >> /Font << /F1 << /Type /Font /Subtype /Type1 "
      "/BaseFont /Helvetica >> /F3 13 0 R >> /ExtGState << /G0 << /LW 2 /CA 0.5 /D [[2 1] 0] >> /G1 << /SMask << /G 11 0 R >> "
      "/BM /Multiply /ca 0.5 >> >> /Shading << /Sh0 9 0 R >> /Pattern << /P0 8 0 R /P1 10 0 R >> "
      "/Properties << /Oc 12 0 R >> >> >>",
      Stream("", content),
      Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", "abcdefghijkl"),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /Fm 6 0 R >> >>", "1 w /Fm Do"),
      Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]", program),
      Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 "
             "/Resources << /Pattern << /P0 8 0 R >> >>",
             "/Pattern cs /P0 scn 0 0 4 4 re f 1 0 0 rg 0 0 m 2 0 l 0 2 l f"),
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 64 0] /Function << /FunctionType 2 /Domain [0 1] "
      "/C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
      "<< /PatternType 2 /Shading 9 0 R >>",
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 64 64] /Group << /S /Transparency >> "
             "/Resources << /ExtGState << /G1 << /SMask << /G 11 0 R >> >> >> >>",
             "/G1 gs 0.5 g 0 0 9 9 re f"),
      "<< /Type /OCG /Name (Oc) >>",
      "<< /Type /Font /Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FontBBox [0 0 100 100] /FirstChar 65 "
      "/LastChar 66 /Widths [100 50] /Encoding << /Differences [65 /a /b] >> /CharProcs << /a 14 0 R /b 14 0 R >> "
      "/Resources << /Font << /F3 13 0 R >> >> >>",
      Stream("", "100 0 d0 0 0 50 50 re f BT /F3 1 Tf (AB) Tj ET"),
  };
  constexpr int kObjects = sizeof objects / sizeof objects[0];
  std::string out = "%PDF-1.5\n";
  std::string xref = "xref\n0 " + std::to_string(kObjects + 1) + "\n0000000000 65535 f \n";
  for (int i = 0; i < kObjects; ++i) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", out.size());
    xref += line;
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t start = out.size();
  return out + xref + "trailer\n<< /Size " + std::to_string(kObjects + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  // The engine runs once per input: stopping it lets go of the system fonts its text opened.
  rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
  rt_WarnHook = [](const char*, const char*, int) {};
  gco_Initialize(1);
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* zero = static_cast<const char*>(std::memchr(bytes, 0, size));
  const std::string content(bytes, zero ? static_cast<size_t>(zero - bytes) : size);
  const std::string program = zero ? std::string(zero + 1, bytes + size) : std::string("{ dup 0.5 mul exch 0 }");
  const std::string file = PageFile(content, program);
  PdfDoc* doc = OpenFuzzDocument(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  if (!doc) {
    gco_Initialize(0);
    return 0;
  }
  Pdf* pdf = Pdf::New(doc);
  GfxSink* sink = gco_New<GfxSink>();
  rt_ErrorValues error;
  rt_Protect(error, [&] { pdf->DrawPage(0, sink); });
  sink->Release();
  // As a metafile page: its records must tile the file the header says it is.
  std::vector<uint8_t> metafile;
  std::string why;
  if (DrawPageMetafile(pdf, 0, metafile, why)) {
    auto at = [&](size_t offset) {
      return static_cast<uint32_t>(metafile[offset]) | metafile[offset + 1] << 8 | metafile[offset + 2] << 16 |
             static_cast<uint32_t>(metafile[offset + 3]) << 24;
    };
    if (metafile.size() < 108 || at(48) != metafile.size()) std::abort();
    for (size_t offset = 0; offset < metafile.size(); offset += at(offset + 4))
      if (metafile.size() - offset < 8 || at(offset + 4) < 8 || at(offset + 4) % 4 || at(offset + 4) > metafile.size() - offset)
        std::abort();
  }
  pdf->Release();
  ColorMgr_ReleaseCurrent();
  gco_Initialize(0);
  return 0;
}
