// The document reader on hand-made files: tables, trailers, /Prev chains, hybrid files, object
// streams, stream lengths, pages and the page tree, page contents, and repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfobjstm.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using pdftest::ObjectStream;
using pdftest::PdfFile;
using pdftest::XRefStreamBody;
using pdftest::XRefStreamFile;

// The /Length written here is exact: it counts the data alone, not the line break put before
// "endstream", so Stream("x") gives /Length 1. Tests that need a wrong length write the object
// body by hand instead.
std::string Stream(const std::string& data, const std::string& dict = "") {
  return "<< /Length " + std::to_string(data.size()) + " " + dict + ">>\nstream\n" + data + "\nendstream";
}

// Each test writes its file into folder_ and owns the document that Open returns, so it must
// release it before it ends. A null result means the bytes were refused as a document.
class DocumentTest : public testsupport::EngineFixture {
 protected:
  PdfDoc* Open(const std::string& bytes) { return pdftest::OpenBytes(folder_, bytes); }
  // ReadAll hands over a buffer that the caller must give back with rt_free, so the bytes are
  // copied into a string first. The length comes back separately because the data may hold zero
  // bytes.
  static std::string ReadStream(PdfStream* stream) {
    int32_t length = 0;
    uint8_t* data = stream->ReadAll(&length);
    std::string out(reinterpret_cast<char*>(data), static_cast<size_t>(length));
    rt_free(data);
    return out;
  }
  // Reads in pieces of up to 64 bytes until Read returns zero or less. The stream is left
  // unreleased; that stays with the caller.
  static std::string Drain(FFs* s) {
    std::string out;
    char chunk[64];
    for (int32_t n; (n = s->Read(chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<size_t>(n));
    return out;
  }
  // Objects 1 and 2 are the catalog and the page tree and object 3 is the page, so tests may add
  // their own objects from number 4 on.
  static PdfFile OnePage() {
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";
    return f;
  }
  testsupport::ScratchFolder folder_;
};

// A decimal of any size where an integer is wanted is held within the integers' range.
TEST_F(DocumentTest, DecimalsPastTheIntegersReadAsTheNearestEnd) {
  PdfFile f = OnePage();
  f.objects[12] = "<< /Big 10000000000000000000000000000000000000000.5 /Small -10000000000000000000000000000000000000000.5 "
                  "/Near 7.6 >>";
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  PdfDictionary* d = doc->Get(12)->AsDictionary();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetInt("Big", 0), INT32_MAX);
  EXPECT_EQ(d->GetInt("Small", 0), INT32_MIN);
  // 7.6 comes back as 8, so a decimal within range is rounded to the nearest integer, not cut off.
  EXPECT_EQ(d->GetInt("Near", 0), 8);
  doc->Release();
}

TEST_F(DocumentTest, ObjectsFromTheFile) {
  PdfFile f = OnePage();
  f.objects[4] = "[1 0 R 7]";
  f.objects[12] = "<< /A 1 >>";
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->Repaired());
  PdfArray* array = doc->Get(4)->AsArray();
  ASSERT_NE(array, nullptr);
  // GetRaw leaves the reference as it stands in the array, while Get follows it. The result is the
  // very object GetRoot returns, so an object is not built a second time.
  ASSERT_NE(array->GetRaw(0)->AsIndirect(), nullptr);
  EXPECT_EQ(array->Get(0), doc->GetRoot());
  PdfItem* twelve = doc->Get(12);
  EXPECT_EQ(twelve->GetObjNum(), 12);
  EXPECT_EQ(twelve->GetGeneration(), 0);
  EXPECT_EQ(twelve->AsDictionary()->GetInt("A", 0), 1);
  // A number past the last object gives null and raises nothing, just as a free entry does.
  EXPECT_EQ(doc->Get(doc->GetLastObjNum() + 1), nullptr);
  EXPECT_EQ(doc->Get(8), nullptr) << "a free entry";
  doc->Release();
}

TEST_F(DocumentTest, HeaderAfterGarbageAndVersions) {
  PdfFile f = OnePage();
  // The table's offsets were computed without the 200 bytes in front, so each one is 200 too low
  // in the finished file. The reader has to add the header's position to every offset, and must
  // manage this without falling back on repair.
  PdfDoc* doc = Open(std::string(200, '#') + f.Build());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->HeaderOffset(), 200);
  EXPECT_EQ(doc->OffsetBias(), 200);
  EXPECT_FALSE(doc->Repaired());
  EXPECT_EQ(doc->GetPageCount(), 1);
  doc->Release();

  // The same objects under a 2.0 header are refused with null, and under 1.7 they open, so the
  // version alone decides here.
  f.header = "%PDF-2.0\n";
  EXPECT_EQ(Open(f.Build()), nullptr);
  f.header = "%PDF-1.7\n";
  doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  doc->Release();
}

TEST_F(DocumentTest, SubsectionStartingWithTheFreeHeadIsReadFromZero) {
  PdfFile f = OnePage();
  std::string bytes = f.Build();
  const size_t at = bytes.find("xref\n0 ");
  // The new text is as long as the old one, seven bytes, so no offset in the file moves. The first
  // entry is still the free head that belongs to object 0; numbered from 1 as the line says, every
  // object would be found under a number one too high.
  bytes.replace(at, 7, "xref\n1 ");
  PdfDoc* doc = Open(bytes);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->Repaired());
  EXPECT_EQ(doc->GetPageCount(), 1);
  doc->Release();
}

TEST_F(DocumentTest, PrevChainsEndAtAnOffsetAlreadyRead) {
  PdfFile f = OnePage();
  std::string bytes = f.Build();
  // The trailer's /Prev names its own table.
  const size_t xref = bytes.find("xref\n");
  // The trailer stands behind the objects and the table, so lengthening it leaves the table's
  // offsets and the startxref value right. A reader that did not remember the offsets it had
  // visited would read this table forever.
  bytes.replace(bytes.find("/Root 1 0 R"), 11, "/Root 1 0 R /Prev " + std::to_string(xref));
  PdfDoc* doc = Open(bytes);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->Repaired());
  EXPECT_EQ(doc->GetPageCount(), 1);
  doc->Release();
}

TEST_F(DocumentTest, StreamLengthsAreRepaired) {
  const struct {
    std::string dict;
    std::string data;
    // When the length is wrong, the data runs up to the "endstream" keyword and so takes in the
    // line break before it. Only the case with the right length, 4 for "abcd", comes back without
    // that extra byte.
    std::string expected;
  } kCases[] = {
      {"/Length 5", "0123456789abcdef", "0123456789abcdef\n"},  // 10 short: found by search
      {"/Length 5", "abcd", "abcd\n"},                          // one byte into "endstream"
      {"/Length 4", "abcd", "abcd"},
      {"/Length 9999999", "abcd", "abcd\n"},                    // far past the end of the file
      {"/Length 20 0 R", "abcd", "abcd\n"},                     // a missing length object
  };
  for (const auto& c : kCases) {
    PdfFile f = OnePage();
    f.objects[4] = "<< " + c.dict + " >>\nstream\n" + c.data + "\nendstream";
    PdfDoc* doc = Open(f.Build());
    ASSERT_NE(doc, nullptr) << c.dict;
    PdfStream* stream = doc->Get(4)->AsStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadStream(stream), c.expected) << c.dict << " " << c.data;
    doc->Release();
  }
}

TEST_F(DocumentTest, StreamObjectsOpenThroughTheirFilters) {
  PdfFile f = OnePage();
  // The hex digits 41 42 43 are the bytes of "ABC", and ">" ends the data.
  f.objects[4] = Stream("414243>", "/Filter /ASCIIHexDecode");
  // Five base-85 characters stand for four bytes, so "9jqo^" gives "Man " with its trailing space.
  // The filter is given as an array of one name, which must work like the bare name above.
  f.objects[5] = Stream("9jqo^~>", "/Filter [/ASCII85Decode]");
  f.objects[6] = Stream("x", "/Filter /Crypt");
  f.objects[7] = Stream("x", "/F (outside.bin)");
  // A dictionary with a /Length but no stream keyword stays a dictionary, and AsStream gives null
  // for it.
  f.objects[8] = "<< /Length 1 >>";
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(ReadStream(doc->Get(4)->AsStream()), "ABC");
  EXPECT_EQ(ReadStream(doc->Get(5)->AsStream()), "Man ");
  // Gives the name of the error raised while the stream is opened and read, or an empty string
  // when it reads through.
  auto errorOf = [&](int n) -> std::string {
    try {
      ReadStream(doc->Get(n)->AsStream());
    } catch (const EngineException& e) {
      return e.Name();
    }
    return "";
  };
  EXPECT_EQ(errorOf(6), "SyntaxError");
  EXPECT_EQ(errorOf(7), "Unimplemented") << "data in a file the document names is never opened";
  EXPECT_EQ(doc->Get(8)->AsStream(), nullptr);
  doc->Release();
}

TEST_F(DocumentTest, HybridFileKeepsTheTableAndAddsTheStream) {
  PdfFile f = OnePage();
  f.objects[5] = "(placeholder)";
  f.objects[6] = ObjectStream(7, {"(one)", "(two)", "(three)"});
  f.Build();
  // The stream says object 3 lies at offset 5 (the table's offset stands) and objects 7 to 9
  // lie in object stream 6 (the table has them free).
  f.objects[10] = XRefStreamBody(11, {{3, 1, 5, 0}, {7, 2, 6, 0}, {8, 2, 6, 1}, {9, 2, 6, 2}});
  f.Build();
  // Build records where each object landed, so the offset of object 10 is known only after the
  // build above. The trailer is written behind the objects, so adding /XRefStm to it does not move
  // object 10 in the final build.
  f.trailer = "/Root 1 0 R /XRefStm " + std::to_string(f.offsets[10]);
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->Hybrid());
  EXPECT_EQ(doc->GetPageCount(), 1);
  // Page 0 is object 3. Had the stream's entry replaced the table's, the object would be looked
  // for at offset 5, inside the header, and there would be no page.
  ASSERT_NE(doc->GetPage(0), nullptr);
  int32_t length = 0;
  // Asked in the order 3rd, then 1st: the decoded data is opened once more.
  const uint8_t* three = doc->Get(9)->AsString()->GetData(&length);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(three), static_cast<size_t>(length)), "three");
  const uint8_t* one = doc->Get(7)->AsString()->GetData(&length);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(one), static_cast<size_t>(length)), "one");
  // The reader of an object stream stays attached to the stream object, which is how its count can
  // be inspected here. Going from the third object back to the first means moving backwards in
  // decoded data, which costs the one reopening.
  auto* reader = gco_Cast<PdfObjStm>(doc->Get(6)->AsStream()->GetAttached());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->Reopens(), 1);
  doc->Release();
}

TEST_F(DocumentTest, AnObjectStreamInsideItselfIsASyntaxError) {
  PdfFile f = OnePage();
  f.objects[4] = ObjectStream(7, {"(x)"});
  // Object 6 says it lies in object stream 6, and object 8 lies in it.
  PdfDoc* doc = Open(XRefStreamFile(f, {{6, 2, 6, 0}, {8, 2, 6, 0}, {7, 2, 4, 0}}));
  ASSERT_NE(doc, nullptr);
  std::string error;
  try {
    // Object 8 needs stream 6, and finding object 6 needs stream 6 again. The reader must notice
    // that it is already loading it, or the lookup would recurse without end.
    doc->Get(8);
  } catch (const EngineException& e) {
    error = e.Name();
  }
  EXPECT_EQ(error, "SyntaxError");
  int32_t length = 0;
  // Object 7 lies in the sound object stream 4. Reading it after the failure shows that the error
  // left the document usable.
  doc->Get(7)->AsString()->GetData(&length);
  EXPECT_EQ(length, 1);
  doc->Release();
}

TEST_F(DocumentTest, CrossReferenceStreamFile) {
  PdfFile f = OnePage();
  f.header = "%PDF-1.5\n";
  PdfDoc* doc = Open(XRefStreamFile(f, {}));
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->Repaired());
  // /Size is one more than the highest object number: objects 1 to 3 come from OnePage, and the
  // cross-reference stream itself takes number 4.
  EXPECT_EQ(doc->GetTrailer()->GetInt("Size", 0), 5);
  EXPECT_EQ(doc->GetPageCount(), 1);
  doc->Release();
}

TEST_F(DocumentTest, PageTreeCountsAndInheritance) {
  PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 3 /Rotate 450 "
                       "/MediaBox [0 0 300 400] >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /Rotate -90 >>";
  f.objects[4] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] >>";
  // The type is written in lower case, yet the object still counts as a page: it is the third leaf
  // and is found at index 2 below.
  f.objects[5] = "<< /Type /page /Parent 2 0 R /MediaBox [0 0 100 100] /CropBox [-10 -10 200 200] >>";
  f.objects[6] = "<< /Type /Page /Parent 2 0 R >>";
  f.objects[7] = "<< /Type /Page /Parent 2 0 R >>";
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetPageCount(), 3) << "/Count 3 over 5 leaves";
  // Angles are brought into the range from 0 up to 360: -90 becomes 270, and the inherited 450
  // becomes 90.
  EXPECT_EQ(doc->GetPage(0)->GetRotate(), 270);
  EXPECT_EQ(doc->GetPage(1)->GetRotate(), 90) << "inherited 450";
  double box[4];
  EXPECT_EQ(doc->GetPage(0)->GetBox(kMediaBox, box), 0);
  EXPECT_EQ(box[2], 300);
  doc->GetPage(1)->GetBox(kCropBox, box);
  // The page's own media box is empty, so it is replaced by the default of 612 by 792. The
  // parent's 300 by 400 box is not used, since the page does have an entry of its own.
  EXPECT_EQ(box[2], 612);
  EXPECT_EQ(box[3], 792);
  PdfPage* cropped = doc->GetPage(2);
  cropped->GetBox(kCropBox, box);
  EXPECT_EQ(box[2], 100) << "a crop box larger than the media box: the media box";
  cropped->GetBox(kMediaBox, box);
  EXPECT_EQ(box[2], 200) << "the media box type answers the crop box";
  // FindPage takes an object number and gives a page index counted from 0.
  EXPECT_EQ(doc->FindPage(5), 2);
  std::string error;
  try {
    // Object 6 is a fourth leaf in /Kids, but /Count 3 sets the limit, so index 3 is already out
    // of range.
    doc->GetPage(3);
  } catch (const EngineException& e) {
    error = e.Name();
  }
  EXPECT_EQ(error, "RangeCheck") << "an index out of range is an error, not a stop";
  doc->Release();
}

TEST_F(DocumentTest, ParentLoopsAndDeepTreesEnd) {
  PdfFile f;
  // Objects 2 and 4 name each other as parent and neither has a /MediaBox, so the search for an
  // inherited box goes round in a circle. It has to stop and still give a box.
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Parent 4 0 R >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R >>";
  f.objects[4] = "<< /Type /Pages /Kids [] /Count 0 /Parent 2 0 R >>";
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  double box[4];
  EXPECT_EQ(doc->GetPage(0)->GetBox(kMediaBox, box), 0);
  doc->Release();

  PdfFile deep;
  deep.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  // Objects 2 to 1029 form a chain of 1028 nested nodes above the single page. The document opens,
  // and the depth is refused only when the page is looked up.
  for (int n = 2; n < 1030; ++n) {
    deep.objects[n] = "<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1 >>";
  }
  deep.objects[1030] = "<< /Type /Page >>";
  doc = Open(deep.Build());
  ASSERT_NE(doc, nullptr);
  std::string error;
  try {
    doc->GetPage(0);
  } catch (const EngineException& e) {
    error = e.Name();
  }
  EXPECT_EQ(error, "SyntaxError");
  doc->Release();
}

TEST_F(DocumentTest, ContentStreamsJoinWithOneSpace) {
  PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /Contents [null 4 0 R 5 0 R] >>";
  f.objects[4] = Stream("0 0 m");
  f.objects[5] = Stream(" 1 1 l");
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  FFs* contents = doc->GetPage(0)->OpenContents();
  ASSERT_NE(contents, nullptr);
  // The null entry adds nothing, not even a space. The two spaces are the joining one and the one
  // that begins object 5; without a joining space, the last token of one stream could run into the
  // first of the next.
  EXPECT_EQ(Drain(contents), "0 0 m  1 1 l");
  contents->Release();
  doc->Release();
}

TEST_F(DocumentTest, RepairScansTheFile) {
  PdfFile f = OnePage();
  f.objects[4] = "(first)";
  std::string bytes = f.Build();
  // A later definition of object 4, a one-line empty object and a three-line one.
  bytes.insert(bytes.find("xref\n"), "4 0 obj\n(second)\nendobj\n5 0 obj 5 endobj\n6 0 obj\n6\nendobj\n");
  const size_t startxref = bytes.rfind("startxref\n") + 10;
  // Offset 0 holds the header and no table, which forces the scan. The objects inserted above are
  // in no table, so only scanning can find them, and of the two definitions of object 4 the later
  // one wins.
  bytes.replace(startxref, bytes.find('\n', startxref) - startxref, "0");
  PdfDoc* doc = Open(bytes);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->Repaired());
  EXPECT_EQ(doc->GetPageCount(), 1);
  int32_t length = 0;
  const uint8_t* four = doc->Get(4)->AsString()->GetData(&length);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(four), static_cast<size_t>(length)), "second");
  EXPECT_EQ(doc->Get(5), nullptr) << "the one-line empty object is dropped";
  ASSERT_NE(doc->Get(6), nullptr);
  EXPECT_EQ(doc->Get(6)->AsInteger()->Get(), 6);
  doc->Release();
}

TEST_F(DocumentTest, RepairTakesACrossReferenceStreamAsTrailer) {
  PdfFile f = OnePage();
  std::string bytes = f.header;
  // The objects are written one after another without a table or a startxref line, so repair is
  // the only way in.
  for (const auto& [number, body] : f.objects) bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  // The stream supplies /Root, which no trailer gives here. Its one entry puts object 1 at offset
  // 0, where the header stands, so the page count comes out right only if the scanned position is
  // used.
  bytes += "4 0 obj\n" + XRefStreamBody(5, {{1, 1, 0, 0}}, "/Root 1 0 R ") + "\nendobj\n%%EOF\n";
  PdfDoc* doc = Open(bytes);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->Repaired());
  EXPECT_EQ(doc->GetPageCount(), 1);
  doc->Release();
}

}  // namespace

namespace {

// Files the pdf_document fuzz target found faults with (tests/fixtures/fuzz/pdf_document/):
// each opens or is refused, and every object reads or raises, without leaving engine memory.
TEST_F(DocumentTest, FuzzFindingsReadCleanly) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/pdf_document")) {
    SCOPED_TRACE(entry.path().string());
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, entry.path().c_str());
    if (!doc) continue;
    for (int32_t n = 1; n <= doc->GetLastObjNum(); ++n) {
      // The handler sits inside the loop, so an object that raises does not keep the later ones
      // from being read.
      try {
        doc->Get(n);
      } catch (const EngineException&) {
      }
    }
    doc->Release();
  }
}

}  // namespace

namespace {

TEST_F(DocumentTest, MetadataAndPieceInformation) {
  PdfFile f;
  f.objects[1] = "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R /PieceInfo << /Maker << /Private << /V 7 >> >> >> >>";
  f.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /PieceInfo << /Maker << /Private << /V 8 >> >> >> >>";
  const std::string xmp = "<x:xmpmeta><dc:format>\n  application/pdf  </dc:format><dc:title> T </dc:title></x:xmpmeta>";
  f.objects[4] = "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(xmp.size()) + " >>\nstream\n" + xmp +
                 "\nendstream";
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  char format[32];
  // The value is copied without the spaces and line breaks around it, and 1 reports that the
  // property was found.
  EXPECT_EQ(doc->GetMetadataFormat(format, sizeof format), 1);
  EXPECT_STREQ(format, "application/pdf");
  // Room for one character and the terminator, so " T " fits only because it is trimmed before it
  // is copied.
  char title[2];
  EXPECT_EQ(doc->GetMetadataProperty("dc:title", title, sizeof title), 1);
  EXPECT_STREQ(title, "T");
  EXPECT_EQ(doc->GetMetadataProperty("dc:creator", nullptr, 0), 0);
  ASSERT_NE(doc->GetPieceData("Maker"), nullptr);
  // The piece data is the /Private dictionary below the named entry, so /V is read from it
  // directly.
  EXPECT_EQ(doc->GetPieceData("Maker")->GetInt("V", 0), 7);
  EXPECT_EQ(doc->GetPagePieceData(0, "Maker")->GetInt("V", 0), 8);
  // The document has one page, so index 1 does not exist. This call answers null, whereas GetPage
  // raises an error for such an index.
  EXPECT_EQ(doc->GetPagePieceData(1, "Maker"), nullptr);
  PdfDiterator* pieces = doc->GetPieceInfo();
  ASSERT_NE(pieces, nullptr);
  // The iterator's key keeps its leading slash, while GetPieceData is given the name without one.
  EXPECT_STREQ(pieces->Key(), "/Maker");
  pieces->Release();
  doc->Release();
}

}  // namespace
