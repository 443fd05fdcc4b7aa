// The file a new document writes: header, catalog and page tree, the cross-reference table with
// its free list and subsections, and the trailer; qpdf reads each file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/PikepdfReader.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// A test here creates a document at path_, edits it and hands it to Finished, which closes it and
// reads the bytes back. The assertions then look at those bytes directly or let qpdf and other
// readers judge the same file.
class FileWriterTest : public testsupport::EngineFixture {
 protected:
  // The base set-up runs before the probe, and a skip raised here keeps the test body from
  // running.
  void SetUp() override {
    EngineFixture::SetUp();
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
  }
  // Finishes the document and answers the file's bytes.
  std::string Finished(PdfUpd* doc) {
    // Finish must come before Release, since a document released unfinished leaves its target
    // untouched. The caller's pointer must not be used afterwards. The check is EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(doc->Finish());
    doc->Release();
    return testsupport::ReadBytes(path_);
  }
  // qpdf also exits with a non-zero status for mere warnings, so a file it can read but complains
  // about counts as refused.
  bool QpdfAccepts() { return std::system(("qpdf --check '" + path_ + "' >/dev/null 2>&1").c_str()) == 0; }
  // The cross-reference table, from "xref" to "trailer".
  static std::string Table(const std::string& file) {
    // The leading newline in the pattern keeps "startxref" from matching, and adding 1 drops that
    // newline so the result starts at "xref". With no table in the file, npos + 1 wraps to 0 and
    // the text is taken from the file's start.
    const size_t begin = file.rfind("\nxref\n") + 1;
    return file.substr(begin, file.find("trailer", begin) - begin);
  }
  testsupport::ScratchFolder folder_;
  // Built from folder_, so it has to stay declared after it: members are initialised in
  // declaration order.
  std::string path_ = folder_.Native("new.pdf");
};

TEST_F(FileWriterTest, EmptyDocumentHasCatalogPageTreeAndTable) {
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  ASSERT_NE(doc->GetCatalog(), nullptr);
  // Asking twice must give the same object; a second catalog would also raise the /Size checked
  // below.
  EXPECT_EQ(doc->GetCatalog(), doc->GetCatalog());
  const std::string file = Finished(doc);
  // The 16 bytes are 9 for the version line and 7 for a comment line whose five bytes above 0x7F
  // tell transfer tools that the file is binary. Version 0 passed to Create comes out as 1.4.
  EXPECT_EQ(file.substr(0, 16), "%PDF-1.4\n%\xAB\xA2\xBF\xA2\xBB\n");
  // 29 is 5 bytes for "xref", 4 for the subsection head and 20 for one entry. The count 3 covers
  // entry 0, which heads the free list, plus the catalog and the page tree.
  EXPECT_EQ(Table(file).substr(0, 29), "xref\n0 3\n0000000000 65535 f \n");
  EXPECT_NE(file.find("/Size 3"), std::string::npos);
  EXPECT_TRUE(QpdfAccepts());
  EXPECT_EQ(CommandOutput("qpdf --show-npages '" + path_ + "'"), "0\n");
}

TEST_F(FileWriterTest, HeaderNamesTheVersion) {
  // The high byte is the major version and the low byte the minor one: 0x107 gives 1.7.
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0x107);
  doc->GetCatalog();
  EXPECT_EQ(Finished(doc).substr(0, 9), "%PDF-1.7\n");
}

// A new file is written beside its target as it is made: the target keeps its bytes until the
// document is finished, and a document given up leaves nothing beside it.
TEST_F(FileWriterTest, TargetChangesOnlyWhenFinished) {
  testsupport::WriteBytes(path_, "old bytes");
  PdfUpd* given = PdfUpd::Create(path_.c_str(), 0);
  given->GetCatalog();
  // Released without Finish, which is how a document is given up.
  given->Release();
  EXPECT_EQ(testsupport::ReadBytes(path_), "old bytes");
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  doc->GetCatalog();
  EXPECT_EQ(testsupport::ReadBytes(path_), "old bytes");
  EXPECT_EQ(Finished(doc).substr(0, 9), "%PDF-1.4\n");
  EXPECT_TRUE(QpdfAccepts());
  size_t files = 0;
  // The bool adds 1 for a regular file, so a working file left by either document would bring the
  // count above 1.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Native(""))) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST_F(FileWriterTest, FreedNumberComesBackWithNextGeneration) {
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  doc->GetCatalog();  // 1 and 2
  PdfDictionary* extra = PdfDictionary::New(doc);
  // Numbers 1 and 2 are taken, so this object gets 3, the number that is freed and handed out
  // again below.
  extra->MakeIndirect();
  const int32_t number = extra->GetObjNum();
  extra->Release();
  doc->FreeObjectNumber(number);
  int32_t again = 0, generation = 0;
  PdfDictionary* reused = PdfDictionary::New(doc);
  doc->NewObjectNumber(reused, &again, &generation);
  EXPECT_EQ(again, number);
  EXPECT_EQ(generation, 1);
  // The second free raises the generation from 1 to 2, the value the last table entry must show.
  doc->FreeObjectNumber(again);
  reused->Release();
  const std::string table = Table(Finished(doc));
  // Entry 0 points to 3, the head of the free list, and entry 3 points back to 0, its end. The 40
  // bytes from offset 29 are the entries of objects 1 and 2; they are copied from the table itself
  // because their file offsets are not what is tested.
  EXPECT_EQ(table, "xref\n0 4\n0000000003 65535 f \n" + table.substr(29, 40) + "0000000000 00002 f \n");
  EXPECT_TRUE(QpdfAccepts());
}

TEST_F(FileWriterTest, LastGenerationIsNeverFreed) {
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  doc->GetCatalog();
  PdfDictionary* object = PdfDictionary::New(doc);
  // 65535 is the highest generation a cross-reference entry may carry, so number 3 could not come
  // back with a higher one.
  doc->Adopt(3, 65535, object);
  doc->FreeObjectNumber(3);
  int32_t number = 0, generation = 0;
  PdfDictionary* next = PdfDictionary::New(doc);
  doc->NewObjectNumber(next, &number, &generation);
  EXPECT_EQ(number, 4) << "number 3 stays taken";
  next->Release();
  doc->Release();
}

TEST_F(FileWriterTest, NumberWithoutObjectSplitsTheTable) {
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  int32_t number = 0, generation = 0;
  doc->NewObjectNumber(nullptr, &number, &generation);  // 1, never given an object
  doc->GetCatalog();                                     // 2 and 3
  const std::string table = Table(Finished(doc));
  EXPECT_EQ(table.substr(0, 29), "xref\n0 1\n0000000000 65535 f \n");
  // Number 1 has no entry, so the first subsection stops after entry 0 and a second one starts at
  // 2 with two entries, for the catalog and the page tree.
  EXPECT_EQ(table.substr(29, 4), "2 2\n");
  EXPECT_TRUE(QpdfAccepts());
}

TEST_F(FileWriterTest, OverlongPathIsRefused) {
  // The file name alone is 304 characters long. Create answers null for it, so there is no
  // document to release.
  const std::string longPath = folder_.Native(std::string(300, 'a') + ".pdf");
  EXPECT_EQ(PdfUpd::Create(longPath.c_str(), 0), nullptr);
}

}  // namespace

namespace {

// Pages inserted before an existing page, at the count (appended) and removed: qpdf finds them
// in that order, and a removal outside the pages is a precondition failure.
TEST_F(FileWriterTest, PageTreeEditsKeepOrderAndCounts) {
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  doc->GetCatalog();
  // The width serves as the page's label: it is the one thing that differs between pages and can
  // be read back from the finished file.
  auto add = [&](int32_t index, double width) {
    const double box[4] = {0, 0, width, 100};
    PdfPage* page = PdfPage::NewBlank(doc, box);
    doc->InsertPage(index, page->GetDict());
    page->Release();
  };
  // Index -1 appends: had it meant the front, the 200 page would come before the 100 page in the
  // order traced below.
  add(-1, 100);
  add(-1, 200);
  add(0, 300);                       // 300 100 200
  add(doc->GetPageCount(), 400);     // 300 100 200 400
  add(1, 500);                       // 300 500 100 200 400
  doc->RemovePage(2);                // 300 500 200 400
  EXPECT_EQ(doc->GetPageCount(), 4);
  // The refused removal must leave the tree intact, because the same document is finished and its
  // four pages are read afterwards.
  EXPECT_EQ(FatalOf([&] { doc->RemovePage(-1); }), "assert: page >= 0 && page < self->fNPages");
  Finished(doc);
  EXPECT_TRUE(QpdfAccepts());
  // pdfinfo prints one size line for a page, sed keeps its width and tr joins the lines with
  // spaces, hence the blank at the end of the expected text.
  const std::string widths = CommandOutput("pdfinfo -f 1 -l 4 '" + path_ + "' | sed -n 's/^Page *[0-9]* size: *\\([0-9]*\\) x.*/\\1/p' | tr '\\n' ' '");
  EXPECT_EQ(widths, "300 500 200 400 ");
}

TEST_F(FileWriterTest, PiecesAreDatedWhenHandedOut) {
  if (!pdftest::PikepdfAvailable()) GTEST_SKIP() << "python3-pikepdf is not installed";
  PdfUpd* doc = PdfUpd::Create(path_.c_str(), 0);
  doc->GetCatalog();
  PdfPage* page = PdfPage::NewBlank(doc, nullptr);
  doc->AppendPage(page->GetDict());
  page->Release();
  // The dictionary handed out is the one stored under /Private, which is where the reader below
  // finds /Version.
  doc->DocPieceData("OxuApp")->PutInt("/Version", 3);
  doc->DocPieceData("Other")->PutInt("/Version", 1);
  doc->RemoveDocPieceData("Other");
  doc->PagePieceData(0, "OxuApp")->PutName("/Kind", "/Page");
  // Page indexes start at 0 and the document has one page, so 1 is out of range and gives null
  // instead of a failure.
  EXPECT_EQ(doc->PagePieceData(1, "OxuApp"), nullptr);
  EXPECT_EQ(doc->OpenPieceDataStream(doc->GetCatalog()), nullptr) << "no stream";
  doc->Encrypt(0, "owner", "", -4);  // the pieces are encrypted as the rest
  // Encryption can be set once for a document; a second call fails even with the same arguments.
  EXPECT_EQ(FatalOf([&] { doc->Encrypt(0, "owner", "", -4); }), "assert: !self->Security");
  Finished(doc);
  EXPECT_TRUE(QpdfAccepts());
  // The reader opens the encrypted file without giving a password. The key list shows that "Other"
  // is gone, and the two comparisons show that a piece's date equals the one on its owner:
  // /ModDate for the document, /LastModified for the page.
  EXPECT_EQ(pdftest::Pikepdf(path_, "d = pdf.Root.PieceInfo\n"
                                    "p = pdf.pages[0].obj\n"
                                    "print(list(d.keys()), int(d.OxuApp.Private.Version), d.OxuApp.LastModified == pdf.trailer.Info.ModDate,\n"
                                    "      p.PieceInfo.OxuApp.Private.Kind, p.PieceInfo.OxuApp.LastModified == p.LastModified)"),
            "['/OxuApp'] 3 True /Page True\n");
}

}  // namespace
