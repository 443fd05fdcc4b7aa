// A /JBIG2Decode image stream read through the document's filter chain, its symbol dictionary
// in the /JBIG2Globals stream; globals that are JBIG2-coded themselves are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/jbig2/Jbig2Writer.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using jbig2test::Segment;

class Jbig2StreamTest : public testsupport::EngineFixture {};

// A file of a catalog, the given objects (numbered from 2) and an empty page tree, with its
// cross-reference table.
std::string FileOf(std::vector<std::string> objects) {
  const std::string pages = std::to_string(objects.size() + 2);
  objects.push_back("<< /Type /Pages /Kids [] /Count 0 >>");
  std::string pdf = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog /Pages " + pages + " 0 R >>\nendobj\n";
  std::vector<size_t> offsets = {9};
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 2) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

// The decoded data of object 2, or the error it raises.
std::string ReadImage(const std::string& file) {
  void* copy = rt_memdup(file.data(), static_cast<int32_t>(file.size()));
  rt_ErrorValues failure;
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, FFsBuf::NewOwned(copy, static_cast<int32_t>(file.size())), nullptr, &failure);
  if (!doc) return "no document: " + std::string(failure.name ? failure.name : "") + " " + failure.message;
  std::string out;
  try {
    PdfItem* object = doc->Get(2);
    PdfStream* stream = object ? object->AsStream() : nullptr;
    if (!stream) {
      doc->Release();
      return "no stream";
    }
    FFs* data = stream->OpenRead();
    char chunk[256];
    for (int32_t n; (n = data->Read(chunk, sizeof chunk)) > 0;) out.append(chunk, n);
    data->Release();
  } catch (const EngineException& e) {
    out = std::string("error ") + e.Name();
  }
  doc->Release();
  return out;
}

TEST_F(Jbig2StreamTest, GlobalsHoldTheSymbolsOfThePage) {
  jbig2test::Bitmap glyph(8, 2);
  for (int x = 0; x < 8; x += 2) glyph.Set(x, 0), glyph.Set(x + 1, 1);
  std::vector<int> order;
  const std::string globals = Segment(1, 0, jbig2test::SymbolDictionary({glyph}, &order));
  const std::string page = Segment(2, 48, jbig2test::PageInfo(16, 2)) +
                           Segment(3, 6, jbig2test::TextRegion(16, 2, {glyph}, {{0, 8, 0}}), {1}) + Segment(4, 49, "");
  const std::string image = "/Type /XObject /Subtype /Image /Width 16 /Height 2 /ColorSpace /DeviceGray "
                            "/BitsPerComponent 1 /Filter /JBIG2Decode /DecodeParms << /JBIG2Globals 3 0 R >>";
  const std::string file = FileOf({pdftest::StreamBody(image, page), pdftest::StreamBody("", globals)});
  EXPECT_EQ(ReadImage(file), std::string("\xFF\x55\xFF\xAA", 4));
  // Globals that name the JBIG2 filter themselves are not decoded.
  const std::string looping = FileOf(
      {pdftest::StreamBody(image, page), pdftest::StreamBody("/Filter /JBIG2Decode /DecodeParms << /JBIG2Globals 3 0 R >>", globals)});
  EXPECT_EQ(ReadImage(looping), "error SyntaxError");
}

}  // namespace
