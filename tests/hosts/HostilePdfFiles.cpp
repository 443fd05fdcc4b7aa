// The PDF files of the hostile-files table: a /Filter list of 300,000 entries, an image of
// 65536 x 65536 pixels over a Flate bomb, and JBIG2 images whose data announces a symbol it
// does not code or 2^31 symbols, or ends in a segment without data; each image also drawn on a
// page by oxu-pdfrender, which leaves it out after a warning and says by its exit status that
// the picture it wrote lacks part of the page.
#include <zlib.h>

#include <string>
#include <vector>

#include "hosts/HostileFiles.h"
#include "hosts/io/PartsLeftOut.h"
#include "pdfengine/jbig2/Jbig2Writer.h"
#include "pdfengine/pdfdoc/PdfFiles.h"

namespace OXU::Hostile {

namespace {

// A file of a catalog, an empty page tree and, as object 3, the stream of the entries and data.
std::string SavePdfWithStream(const std::string& path, const std::string& entries, const std::string& data) {
  pdftest::PdfFile file;
  pdftest::AddPages(file, "<< /Type /Pages /Kids [] /Count 0 >>");
  file.objects[3] = pdftest::StreamBody(entries, data);
  testsupport::WriteBytes(path, file.Build());
  return path;
}

// Deflated zeros: 64 MB in 64 KB.
std::string FlateBomb() {
  const std::string zeros(64 << 20, '\0');
  uLongf size = compressBound(zeros.size());
  std::string bomb(size, '\0');
  compress2(reinterpret_cast<Bytef*>(bomb.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()), zeros.size(),
            Z_BEST_COMPRESSION);
  bomb.resize(size);
  return bomb;
}

// A one-page file whose content draws object 3, the stream of the entries and data, as /X.
std::string SavePageDrawing(const std::string& path, const std::string& entries, const std::string& data) {
  pdftest::PdfFile file;
  pdftest::AddPages(file, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
  file.objects[3] = pdftest::StreamBody(entries, data);
  file.objects[4] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /X 3 0 R >> >> "
                    "/Contents 5 0 R >>";
  file.objects[5] = pdftest::StreamBody("", "q 100 0 0 100 0 0 cm /X Do Q");
  testsupport::WriteBytes(path, file.Build());
  return path;
}

// The status of a host that wrote its output without part of what the file asks.
constexpr int kPartsLeftOut = hostio::kExitPartsLeftOut;

// The image refused by oxu-pdfimage with the error, and left out of its page, after a warning,
// by oxu-pdfrender.
void AddRefusedImage(std::vector<HostileCase>& cases, const std::string& name, const std::string& path,
                     const std::string& entries, const std::string& data, const std::string& error) {
  SavePdfWithStream(path, entries, data);
  cases.push_back({name + " (oxu-pdfimage)", "oxu-pdfimage", {path, "3", "-o", path + ".png"},
                   {1, {"oxu-pdfimage: " + path + ": object 3: " + error}}});
  const std::string page = SavePageDrawing(path + ".page.pdf", entries, data);
  cases.push_back({name + " (oxu-pdfrender)", "oxu-pdfrender", {page, "-o", page + ".png"},
                   {kPartsLeftOut, {"oxu-pdfrender: " + page + ": warning: "}}});
}

// A one-page file of the content, the page's resources and objects 6, 7, ... as given.
std::string SaveOnePage(const std::string& path, const std::string& content, const std::string& resources,
                        const std::vector<std::string>& objects) {
  pdftest::PdfFile file;
  pdftest::AddPages(file, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
  file.objects[4] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources " + resources + " /Contents 5 0 R >>";
  file.objects[5] = pdftest::StreamBody("", content);
  for (size_t i = 0; i < objects.size(); ++i) file.objects[6 + static_cast<int>(i)] = objects[i];
  testsupport::WriteBytes(path, file.Build());
  return path;
}

std::string Repeat(const std::string& unit, int times) {
  std::string out;
  out.reserve(unit.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// Pages whose content, image or font the engine refuses or stops at: each ends at once, saying
// which limit or object failed.
void AddNamedPageFaults(std::vector<HostileCase>& cases, const std::string& folder) {
  const std::string saves = SaveOnePage(folder + "/saves.pdf", Repeat("q ", 1000000), "<< >>", {});
  cases.push_back({"a million nested q (oxu-pdfrender)", "oxu-pdfrender", {saves, "-o", saves + ".png"},
                   {1, {"LimitCheck: graphics states saved more than 1024 deep (q)"}}});
  const std::string arrays = SaveOnePage(folder + "/arrays.pdf", Repeat("[", 1000000), "<< >>", {});
  cases.push_back({"a million nested arrays (oxu-pdfrender)", "oxu-pdfrender", {arrays, "-o", arrays + ".png"},
                   {1, {"page 1: SyntaxError: arrays and dictionaries nested deeper than 128"}}});
  {
    pdftest::PdfFile file;
    pdftest::AddPages(file, "<< /Type /Pages /Kids [] /Count 0 >>");
    file.objects[3] = Repeat("[", 1000000);
    const std::string deep = folder + "/deep-object.pdf";
    testsupport::WriteBytes(deep, file.Build());
    cases.push_back({"an object of a million nested arrays (oxu-pdfdecode)", "oxu-pdfdecode", {deep, "3"},
                     {1, {"oxu-pdfdecode: " + deep + ": object 3: SyntaxError: arrays and dictionaries nested deeper "
                          "than 128 at offset "}}});
  }
  const std::string image =
      SaveOnePage(folder + "/wide-image.pdf", "q 100 0 0 100 0 0 cm /X Do Q", "<< /XObject << /X 6 0 R >> >>",
                  {pdftest::StreamBody("/Type /XObject /Subtype /Image /Width 100000 /Height 100000 /ColorSpace "
                                       "/DeviceGray /BitsPerComponent 8",
                                       std::string(64, '\0'))});
  cases.push_back({"image of 100000 x 100000 pixels (oxu-pdfrender)", "oxu-pdfrender", {image, "-o", image + ".png"},
                   {kPartsLeftOut, {"warning: image /X (object 6) left out: LimitCheck: image of 100000 x 100000 pixels, more than the "
                        "page budget of 100000000"}}});
  const std::string font = SaveOnePage(
      folder + "/broken-font.pdf", "BT /F1 24 Tf 10 40 Td (Broken) Tj ET", "<< /Font << /F1 6 0 R >> >>",
      {"<< /Type /Font /Subtype /TrueType /BaseFont /Broken /FirstChar 32 /LastChar 126 /FontDescriptor 7 0 R >>",
       "<< /Type /FontDescriptor /FontName /Broken /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 900 "
       "/Descent -200 /CapHeight 700 /StemV 80 /FontFile2 8 0 R >>",
       pdftest::StreamBody("", "this is no font program at all")});
  cases.push_back({"embedded font that is no font (oxu-pdfrender)", "oxu-pdfrender", {font, "-o", font + ".png"},
                   {kPartsLeftOut, {"warning: embedded font /Broken (object 8) not read, a substitute draws its text: its program is no "
                        "font FreeType reads"}}});
  // A CMap whose ranges run to the last four-byte code, as the encoding of a Type 0 font.
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Last-H def "
      "1 begincodespacerange <00000000> <FFFFFFFF> endcodespacerange "
      "2 beginbfrange <FFFF8001> <FFFFFFFF> <00410042> <FFFFFFF0> <FFFFFFFF> <004100420043> endbfrange "
      "1 begincidrange <00000000> <FFFFFFFF> 1 endcidrange endcmap CMapName currentdict /CMap defineresource pop end end";
  const std::string typeZero = SaveOnePage(
      folder + "/last-code.pdf", "BT /F1 24 Tf 10 40 Td <00000041FFFFFFFF> Tj ET", "<< /Font << /F1 6 0 R >> >>",
      {"<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding 8 0 R /DescendantFonts [7 0 R] >>",
       "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) /Ordering "
       "(Identity) /Supplement 0 >> /DW 700 >>",
       pdftest::StreamBody("/Type /CMap /CMapName /Last-H", cmap)});
  // Its codes are all read (the multi-unit ranges above 16-bit codes map nothing a font uses):
  // nothing is left out, so nothing is said.
  cases.push_back({"CMap ranges up to the last code as an encoding (oxu-pdfrender)", "oxu-pdfrender",
                   {typeZero, "-o", typeZero + ".png"}, {0, {}}});
  cases.push_back({"CMap ranges up to the last code as an encoding (oxu-pdfinfo)", "oxu-pdfinfo",
                   {"--fonts", typeZero}, {0, {}}});
  // An operand too many, which the operator does without, costs nothing of the page: it is said,
  // and the picture is whole.
  const std::string extra = SaveOnePage(folder + "/extra-operand.pdf", "7 0 0 50 50 re f", "<< >>", {});
  cases.push_back({"an operand too many (oxu-pdfrender)", "oxu-pdfrender", {extra, "-o", extra + ".png"},
                   {0, {"oxu-pdfrender: " + extra + ": warning: Syntax error: too many arguments"}}});
  // Deflated data damaged half way: what came before the damage is written, and the status says
  // the rest is missing.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  uLongf size = compressBound(text.size());
  std::string coded(size, '\0');
  compress2(reinterpret_cast<Bytef*>(coded.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 6);
  coded.resize(size);
  for (size_t i = size / 2; i < size / 2 + 16; ++i) coded[i] = '\xFF';
  const std::string damaged = SavePdfWithStream(folder + "/damaged-flate.pdf", "/Filter /FlateDecode", coded);
  cases.push_back({"Flate data damaged half way (oxu-pdfdecode)", "oxu-pdfdecode", {damaged, "3", "-o", damaged + ".txt"},
                   {kPartsLeftOut, {"oxu-pdfdecode: " + damaged + ": warning: Flate data damaged: "}}});
}

}  // namespace

void AddHostilePdfCases(std::vector<HostileCase>& cases, const std::string& folder) {
  std::string filters = "/Filter [";
  for (int i = 0; i < 300000; ++i) filters += "/ASCIIHexDecode ";
  const std::string chain = SavePdfWithStream(folder + "/filters.pdf", filters + "]", "41>");
  cases.push_back({"/Filter list of 300,000 entries (oxu-pdfdecode)", "oxu-pdfdecode", {chain, "3"},
                   {1, {"oxu-pdfdecode: " + chain + ": object 3: LimitCheck: a chain of 300000 filters, more than 32"}}});
  AddRefusedImage(cases, "Flate bomb of 65536 x 65536 pixels", folder + "/bomb.pdf",
                  "/Type /XObject /Subtype /Image /Width 65536 /Height 65536 /ColorSpace "
                  "/DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                  FlateBomb(),
                  "LimitCheck: image of 65536 x 65536 pixels, more than the page budget of 100000000");
  const std::string jbig2 =
      "/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB /BitsPerComponent 1 "
      "/Filter /JBIG2Decode";
  AddRefusedImage(cases, "JBIG2 symbol of 2^27 pixels coded in a few bytes", folder + "/symbol.pdf", jbig2,
                  jbig2test::Segment(1, 0, jbig2test::UncodedSymbolDictionary(65536, 2048)),
                  "RangeCheck: JBig2 Data Range Error");
  AddRefusedImage(cases, "JBIG2 symbol identifiers of 31 bits", folder + "/identifiers.pdf", jbig2,
                  jbig2test::Segment(1, 0, jbig2test::RefinedSymbolDictionary(0x80000000u)),
                  "RangeCheck: JBig2 Data Range Error");
  AddRefusedImage(cases, "JBIG2 dictionary segment without data", folder + "/empty-segment.pdf", jbig2,
                  jbig2test::Segment(1, 0, ""),
                  "EOFError: JBig2 data ended early");
  AddNamedPageFaults(cases, folder);
}

}  // namespace OXU::Hostile
