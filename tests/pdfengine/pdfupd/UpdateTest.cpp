// Incremental updates: an unchanged file stays byte for byte, an update keeps the old bytes as
// its prefix and ends with the cross-reference form of the file's latest section, and the file
// identifier keeps its first half; qpdf reads every result.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfstruct.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;
using testsupport::ReadBytes;

class UpdateTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
    PdfUpd* doc = PdfUpd::Create(classic_.c_str(), 0);
    doc->GetCatalog();
    doc->MakeFileId();
    ASSERT_TRUE(doc->Finish());
    doc->Release();
    ASSERT_EQ(std::system(("qpdf --object-streams=generate '" + classic_ + "' '" + streamed_ + "'").c_str()), 0);
  }
  // Opens the file, gives its catalog a /Lang and a new object, renews the identifier and
  // finishes; answers the file's bytes.
  std::string Updated(const std::string& path) {
    PdfUpd* doc = PdfUpd::Open(path.c_str());
    EXPECT_NE(doc, nullptr);
    if (!doc) return "";
    PdfDictionary* note = PdfDictionary::New(doc);
    note->MakeIndirect();
    note->PutName("/Type", "/Note");
    doc->GetCatalog()->PutString("/Lang", "en", 2);
    doc->GetCatalog()->Put("/Note", note);
    note->Release();
    doc->MakeFileId();
    EXPECT_TRUE(doc->Finish());
    doc->Release();
    return ReadBytes(path);
  }
  // The two halves of the trailer's /ID as qpdf reads them, in hexadecimal.
  std::vector<std::string> Ids(const std::string& path) {
    const std::string trailer = CommandOutput("qpdf --show-object=trailer '" + path + "'");
    std::vector<std::string> halves;
    for (size_t at = trailer.find('<', trailer.find("/ID")); at != std::string::npos && halves.size() < 2;
         at = trailer.find('<', at + 1)) {
      halves.push_back(trailer.substr(at + 1, trailer.find('>', at) - at - 1));
    }
    return halves;
  }
  bool QpdfAccepts(const std::string& path) {
    return std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()) == 0;
  }
  testsupport::ScratchFolder folder_;
  std::string classic_ = folder_.Native("classic.pdf");
  std::string streamed_ = folder_.Native("streamed.pdf");
};

TEST_F(UpdateTest, UnchangedFileStaysByteForByte) {
  for (const std::string& path : {classic_, streamed_}) {
    const std::string before = ReadBytes(path);
    PdfUpd* doc = PdfUpd::Open(path.c_str());
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetCatalog(), nullptr);
    EXPECT_TRUE(doc->Finish());
    doc->Release();
    EXPECT_EQ(ReadBytes(path), before) << path;
  }
}

TEST_F(UpdateTest, UpdateAppendsInTheFormOfTheLatestSection) {
  for (const std::string& path : {classic_, streamed_}) {
    SCOPED_TRACE(path);
    const std::string before = ReadBytes(path);
    const std::string after = Updated(path);
    EXPECT_EQ(after.substr(0, before.size()), before);
    const std::string tail = after.substr(before.size());
    if (path == streamed_) {
      EXPECT_NE(tail.find("/Type /XRef /W [0 4 0]"), std::string::npos) << tail;
      EXPECT_EQ(tail.find("\ntrailer\n"), std::string::npos);
    } else {
      EXPECT_NE(tail.find("\nxref\n"), std::string::npos) << tail;
    }
    EXPECT_TRUE(QpdfAccepts(path));
    const std::string objects = CommandOutput("qpdf --qdf --object-streams=disable '" + path + "' -");
    EXPECT_NE(objects.find("/Lang (en)"), std::string::npos);
    EXPECT_NE(objects.find("/Type /Note"), std::string::npos);
  }
}

// A hybrid file: a classic table whose trailer also names a cross-reference stream (/XRefStm),
// which here lists itself.
std::string HybridFile() {
  std::string file = "%PDF-1.5\n";
  std::vector<size_t> offsets;
  for (const char* object : {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}) {
    offsets.push_back(file.size());
    file += std::to_string(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
  }
  const size_t stream = file.size();
  offsets.push_back(stream);
  const char row[7] = {1, 0, 0, static_cast<char>(stream >> 8), static_cast<char>(stream & 0xFF), 0, 0};
  file += "3 0 obj\n<< /Type /XRef /W [1 4 2] /Index [3 1] /Size 4 /Length 7 >>\nstream\n" + std::string(row, 7) +
          "\nendstream\nendobj\n";
  const size_t table = file.size();
  file += "xref\n0 4\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    file += line;
  }
  file += "trailer\n<< /Size 4 /Root 1 0 R /XRefStm " + std::to_string(stream) + " >>\nstartxref\n" +
          std::to_string(table) + "\n%%EOF\n";
  return file;
}

TEST_F(UpdateTest, HybridFileEndsWithATable) {
  const std::string hybrid = folder_.Native("hybrid.pdf");
  testsupport::WriteBytes(hybrid, HybridFile());
  ASSERT_TRUE(QpdfAccepts(hybrid)) << CommandOutput("qpdf --check '" + hybrid + "' 2>&1");
  PdfUpd* doc = PdfUpd::Open(hybrid.c_str());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->Hybrid());
  doc->Release();
  const std::string before = ReadBytes(hybrid);
  const std::string after = Updated(hybrid);
  EXPECT_EQ(after.substr(0, before.size()), before);
  const std::string tail = after.substr(before.size());
  EXPECT_NE(tail.find("\nxref\n"), std::string::npos) << tail;
  EXPECT_EQ(tail.find("/Type /XRef"), std::string::npos) << tail;
  EXPECT_EQ(tail.find("/XRefStm"), std::string::npos) << "the older section's stream is not this one's";
  EXPECT_TRUE(QpdfAccepts(hybrid)) << CommandOutput("qpdf --check '" + hybrid + "' 2>&1");
  EXPECT_NE(CommandOutput("qpdf --qdf --object-streams=disable '" + hybrid + "' -").find("/Type /Note"), std::string::npos);
}

TEST_F(UpdateTest, IdentifierKeepsItsFirstHalf) {
  const std::vector<std::string> ids = Ids(classic_);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].size(), 32u) << "16 bytes";
  EXPECT_EQ(ids[0], ids[1]) << "a new file's two halves are equal";
  Updated(classic_);
  const std::vector<std::string> renewed = Ids(classic_);
  ASSERT_EQ(renewed.size(), 2u);
  EXPECT_EQ(renewed[0], ids[0]);
  EXPECT_NE(renewed[1], ids[1]);
}

TEST_F(UpdateTest, UnreadableEncryptedAndRepairedFilesGiveNull) {
  testsupport::WriteBytes(folder_.Native("damaged.pdf"), "%PDF-1.4\nnothing here\n");
  testsupport::WriteBytes(folder_.Native("text.txt"), "plain text\n");
  ASSERT_EQ(std::system(("qpdf --allow-weak-crypto --encrypt '' owner 128 -- '" + classic_ + "' '" + folder_.Native("locked.pdf") + "'").c_str()), 0);
  for (const char* leaf : {"damaged.pdf", "text.txt", "missing.pdf", "locked.pdf"}) {
    EXPECT_EQ(PdfUpd::Open(folder_.Native(leaf).c_str()), nullptr) << leaf;
  }
  // Found by the pdf_update fuzz target: an update of an encrypted file appended plain objects,
  // and one of a repaired file a section that led to none of the old objects.
  for (const char* leaf : {"encrypted-update.pdf", "repaired-update.pdf"}) {
    const std::string found = std::string(OXU_FIXTURES) + "/fuzz/pdf_update/" + leaf;
    EXPECT_EQ(PdfUpd::Open(found.c_str()), nullptr) << leaf;
  }
  EXPECT_EQ(PdfUpd::Open(folder_.Native(std::string(300, 'a')).c_str()), nullptr);
}

// Found by the pdf_update fuzz target: in a file with bytes before its header every offset
// counts from the header, and an update that counted its own from the file's start led the
// reader past the older sections' objects. Found and made here alike, it reads back whole.
TEST_F(UpdateTest, AFileWithBytesBeforeItsHeaderReadsBackAfterAnUpdate) {
  const std::string prefixed = folder_.Native("prefixed.pdf");
  testsupport::WriteBytes(prefixed, "junk before the header\n" + ReadBytes(classic_));
  const std::string found = folder_.Native("found.pdf");
  testsupport::WriteBytes(found, ReadBytes(std::string(OXU_FIXTURES) + "/fuzz/pdf_update/bytes-before-the-header.pdf"));
  for (const std::string& path : {prefixed, found}) {
    const bool qpdfReadsIt = QpdfAccepts(path);
    ASSERT_NE(Updated(path), "") << path;
    PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
    ASSERT_NE(again, nullptr) << path;
    int32_t length = 0;
    EXPECT_NE(again->GetRoot()->GetString("/Lang", &length), nullptr) << path;
    EXPECT_NE(again->GetRoot()->GetDict("/Pages"), nullptr) << path;
    again->Release();
    if (qpdfReadsIt) {
      EXPECT_TRUE(QpdfAccepts(path)) << path;
    }
  }
}

// Found by the pdf_update fuzz target: a trailer entry that refers to object 0 was written as
// its key alone, and the updated file's trailer no longer read. Such a reference is null.
TEST_F(UpdateTest, AReferenceToNoObjectIsWrittenAsNull) {
  const std::string found = std::string(OXU_FIXTURES) + "/fuzz/pdf_update/reference-to-object-zero-in-the-trailer.pdf";
  const std::string copy = folder_.Native("zero.pdf");
  testsupport::WriteBytes(copy, ReadBytes(found));
  const std::string after = Updated(copy);
  ASSERT_NE(after, "");
  const std::string section = after.substr(ReadBytes(found).size());
  EXPECT_NE(section.find("pt null"), std::string::npos) << section;
  PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, nullptr, copy.c_str());
  ASSERT_NE(again, nullptr);
  int32_t length = 0;
  EXPECT_NE(again->GetRoot()->GetString("/Lang", &length), nullptr);
  again->Release();
}

// Found by the pdf_update fuzz target: a page whose contents could not be read left the new
// content stream made for it behind; a page tree counts a page whose object is not there.
TEST_F(UpdateTest, PageOfADamagedFileOpensWholeOrNotAtAll) {
  for (const char* leaf : {"open-page-contents.pdf", "page-kid-of-no-object.pdf"}) {
    SCOPED_TRACE(leaf);
    const std::string found = std::string(OXU_FIXTURES) + "/fuzz/pdf_update/" + leaf;
    PdfRW* writer = PdfRW::Open(found.c_str());
    ASSERT_NE(writer, nullptr);
    const std::string raised = Raised([&] {
      writer->OpenPage(0);
      writer->Rectangle(0, 0, 10, 10);
      writer->Fill();
      writer->ClosePage();
    });
    EXPECT_NE(raised, "");
    EXPECT_EQ(writer->CurrentPage(), nullptr) << raised;
    writer->Release();
  }
}

// Found by the pdf_update fuzz target: a page tree whose one kid is no reference counts a page
// it does not have. Its piece data is none, and an annotation, a destination or drawing on it is
// a named error, never a fatal stop or a crash; the engine keeps nothing of what was refused.
TEST_F(UpdateTest, APageTheTreeCountsButDoesNotHaveIsRefusedByName) {
  const std::string found = std::string(OXU_FIXTURES) + "/fuzz/pdf_update/kid-that-is-no-reference.pdf";
  PdfRW* writer = PdfRW::Open(found.c_str());
  ASSERT_NE(writer, nullptr);
  PdfUpd* doc = writer->Doc();
  ASSERT_EQ(doc->GetPageCount(), 1);
  EXPECT_EQ(doc->GetPage(0), nullptr);
  EXPECT_EQ(doc->PageDict(0), nullptr);
  EXPECT_EQ(doc->PagePieceData(0, "OxuApp"), nullptr);
  EXPECT_EQ(Raised([&] { doc->RemovePagePieceData(0, "OxuApp"); }), "");
  EXPECT_EQ(doc->GetPagePieceData(0, "OxuApp"), nullptr);
  const RectRecord box{0, 0, 10, 10};
  EXPECT_EQ(FatalOf([&] {
              EXPECT_EQ(Raised([&] { writer->AddAnnotation(kAnnotText, &box, "title", "note"); }), "undefinedobject");
              EXPECT_EQ(Raised([&] { writer->AddNamedDest("top", 0, 100); }), "undefinedobject");
              EXPECT_EQ(Raised([&] { writer->OpenPage(0); }), "RangeCheck");
            }),
            "");
  writer->Release();
}

// Found by the pdf_update fuzz target: a structure tree root that names itself as its parent
// tree lost its reader to the parent tree's, which marked content then used freed. The parent
// tree is made anew instead, and the finished file reads back.
TEST_F(UpdateTest, AStructureRootThatIsItsOwnParentTreeGetsANewOne) {
  const std::string copy = folder_.Native("own-parent.pdf");
  testsupport::WriteBytes(copy, testsupport::ReadBytes(std::string(OXU_FIXTURES) +
                                                       "/fuzz/pdf_update/structure-root-as-its-parent-tree.pdf"));
  PdfRW* writer = PdfRW::Open(copy.c_str());
  ASSERT_NE(writer, nullptr);
  const std::string raised = Raised([&] {
    writer->OpenPage(0);
    PdfStructElem* figure = writer->NewStructElem(nullptr, {kStructFigure, "Figure", "box", nullptr, nullptr});
    writer->BeginMarkedContent(figure);
    writer->Rectangle(0, 0, 10, 10);
    writer->Fill();
    writer->EndMarkedContent();
    writer->ClosePage();
    EXPECT_TRUE(writer->Finish());
  });
  writer->Release();
  EXPECT_EQ(raised, "");
  EXPECT_EQ(testsupport::CommandOutput("qpdf --check '" + copy + "' >/dev/null 2>&1; echo $?"), "0\n");
}

// Found by the pdf_update fuzz target: the reader trusts a file's tables once its first, last and
// halfway objects lead to themselves. Files with a wrong old entry (a generation of 10, of
// 700,000) read well, but an update moved the last object and so the halfway one onto that
// entry: the finished file no longer read. Such an update is refused and the file stays as it was.
TEST_F(UpdateTest, AnUpdateTheReaderWouldRefuseIsNotWritten) {
  // Each file, and the last object that puts the halfway one on its wrong entry.
  const struct {
    const char* leaf;
    int32_t last;
  } cases[] = {{"update-that-does-not-read-back.pdf", 6}, {"update-onto-a-wrong-entry.pdf", 25}};
  for (const auto& [leaf, last] : cases) {
    SCOPED_TRACE(leaf);
    const std::string copy = folder_.Native(leaf);
    testsupport::WriteBytes(copy, ReadBytes(std::string(OXU_FIXTURES) + "/fuzz/pdf_update/" + leaf));
    const std::string before = ReadBytes(copy);
    PdfUpd* doc = PdfUpd::Open(copy.c_str());
    ASSERT_NE(doc, nullptr);
    for (int32_t made = doc->GetLastObjNum(); made < last; ++made) {
      PdfDictionary* note = PdfDictionary::New(doc);
      note->MakeIndirect();
      doc->GetCatalog()->Put(("/Note" + std::to_string(made)).c_str(), note);
      note->Release();
    }
    EXPECT_FALSE(doc->Finish());
    doc->Release();
    EXPECT_EQ(ReadBytes(copy), before);
    PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, nullptr, copy.c_str());
    ASSERT_NE(again, nullptr);
    again->Release();
  }

  // One object more leaves the halfway one a sound entry: that update is written and reads.
  const std::string copy = folder_.Native("update-that-does-not-read-back.pdf");
  PdfUpd* doc = PdfUpd::Open(copy.c_str());
  ASSERT_NE(doc, nullptr);
  PdfDictionary* note = PdfDictionary::New(doc);
  note->MakeIndirect();
  doc->GetCatalog()->Put("/Note", note);
  note->Release();
  EXPECT_TRUE(doc->Finish());
  doc->Release();
  PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, nullptr, copy.c_str());
  ASSERT_NE(again, nullptr);
  again->Release();
}

// Found by the pdf_update fuzz target: a value of the file's information dictionary that raises
// an error when it is resolved left the iterator over the dictionary behind (a leak that
// `./oxu sanitize` reports). The error reaches the caller and the file is left as it was.
TEST_F(UpdateTest, AnIdentifierOfADamagedInformationDictionaryFailsWithoutALeak) {
  const std::string copy = folder_.Native("info.pdf");
  testsupport::WriteBytes(copy, ReadBytes(std::string(OXU_FIXTURES) + "/fuzz/pdf_update/info-value-that-raises.pdf"));
  const std::string before = ReadBytes(copy);
  PdfUpd* doc = PdfUpd::Open(copy.c_str());
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Raised([&] { doc->MakeFileId(); }), "");
  doc->Release();
  EXPECT_EQ(ReadBytes(copy), before);
}

// Found by the pdf_update fuzz target: a structure tree root that is the file's page. Reading
// the page replaced the tree's reader of the dictionary, which its holder then used freed. The
// dictionary keeps the reader it had: it is no page, and the tree stays.
TEST_F(UpdateTest, AStructureRootThatIsThePageStaysTheTree) {
  const std::string found = std::string(OXU_FIXTURES) + "/fuzz/pdf_update/structure-root-that-is-the-page.pdf";
  PdfRW* writer = PdfRW::Open(found.c_str());
  ASSERT_NE(writer, nullptr);
  PdfStructTree* tree = PdfStructTree::Get(writer->Doc());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(writer->Doc()->GetPage(0), nullptr);
  EXPECT_EQ(tree, PdfStructTree::Get(writer->Doc()));
  EXPECT_EQ(tree->KidCount(), 0);
  EXPECT_NE(Raised([&] { writer->OpenPage(0); }), "");
  writer->Release();
}

// Drawing appended to a page of an existing file is not changed by what its content left in the
// graphics state (here a scale that is never restored): the old content runs inside q and Q.
TEST_F(UpdateTest, DrawingAppendedToAPageStandsOnItsOwn) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string path = folder_.Native("page.pdf");
  PdfRW* writer = PdfRW::Create(path.c_str(), 0);
  writer->AddPage(100, 100);
  writer->Scale(2, 2);
  writer->SetFillRGB(1, 0, 0);
  writer->Rectangle(40, 0, 10, 10);
  writer->Fill();
  ASSERT_TRUE(writer->Finish());
  writer->Release();
  const std::string before = ReadBytes(path);
  writer = PdfRW::Open(path.c_str());
  ASSERT_NE(writer, nullptr);
  writer->OpenPage(0);
  writer->SetFillRGB(0, 0, 1);
  writer->Rectangle(0, 0, 10, 10);
  writer->Fill();
  ASSERT_TRUE(writer->Finish());
  writer->Release();
  const std::string after = ReadBytes(path);
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_TRUE(QpdfAccepts(path)) << CommandOutput("qpdf --check '" + path + "' 2>&1");
  // Rows from the top: the blue square is 10 points wide at the bottom left, the red one at 80.
  const std::string row = CommandOutput("pdftoppm -r 72 -singlefile -x 0 -y 95 -W 100 -H 1 '" + path +
                                        "' | tail -c 300 | od -An -v -tu1 | tr -s ' \\n' ' '");
  std::vector<int> bytes;
  for (size_t at = 0; at < row.size();) {
    const size_t next = row.find(' ', at);
    if (next != at) bytes.push_back(std::stoi(row.substr(at, next - at)));
    if (next == std::string::npos) break;
    at = next + 1;
  }
  ASSERT_EQ(bytes.size(), 300u) << row;
  auto pixel = [&](int x) { return std::vector<int>{bytes[3 * x], bytes[3 * x + 1], bytes[3 * x + 2]}; };
  EXPECT_EQ(pixel(5), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(pixel(15), (std::vector<int>{255, 255, 255})) << "the blue square was scaled";
  EXPECT_EQ(pixel(85), (std::vector<int>{255, 0, 0}));
}

}  // namespace
