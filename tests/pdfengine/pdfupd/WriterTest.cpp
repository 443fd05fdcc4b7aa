// The writing document: a cairo file copied through it, plain and encrypted at every revision
// the standard handler writes, passes qpdf's check and decryption and keeps every stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/CairoPdf.h"
#include "pdfengine/ffs/ffs.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfcopy.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

class WriterTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
    // The cairo file has three pages, the count the copies are checked for.
    ASSERT_TRUE(pdftest::WriteCairoPdf(folder_.Native("cairo.pdf"), 3));
  }
  // The page tree and catalog of a document of one page; the page is let go.
  static void FileTheOnlyPage(PdfUpd* doc, PdfPage* page) {
    // Numbered first: containers then hold references to them.
    PdfDictionary* pages = PdfDictionary::New(doc);
    pages->MakeIndirect();
    pages->PutName("/Type", "/Pages");
    pages->PutInt("/Count", 1);
    PdfArray* kids = PdfArray::New(doc);
    // The page goes in as a reference to its own object, and /Parent below points back up, so the
    // tree can be walked both ways.
    kids->Put(0, page->GetDict());
    pages->Put("/Kids", kids);
    page->GetDict()->Put("/Parent", pages);
    PdfDictionary* catalog = PdfDictionary::New(doc);
    catalog->MakeIndirect();
    catalog->PutName("/Type", "/Catalog");
    catalog->Put("/Pages", pages);
    doc->GetTrailer()->Put("/Root", catalog);
    // The trailer now leads to the catalog and through it to the pages, so the local references
    // can be given up.
    catalog->Release();
    pages->Release();
    page->Release();
  }
  std::string Md5Of(const std::string& leaf, int32_t number, const std::string& password = "") {
    const std::string data = "'" + folder_.Native("stream.bin") + "'";
    // The sum is taken over the decoded stream data, so it compares content and not the encrypted
    // or compressed bytes. md5sum runs only if qpdf succeeded.
    return CommandOutput("qpdf" + (password.empty() ? std::string() : " --password=" + password) +
                         " --show-object=" + std::to_string(number) + " --filtered-stream-data '" +
                         folder_.Native(leaf) + "' > " + data + " 2>/dev/null && md5sum < " + data);
  }
  testsupport::ScratchFolder folder_;
};

TEST_F(WriterTest, CopiesPassQpdfAndKeepEveryStream) {
  const struct {
    int32_t version;  // 0: no encryption
    int revision;
    const char* method;
  } kCases[] = {{0, 0, ""}, {0x103, 2, "/V2"}, {0x104, 3, "/V2"}, {0x105, 4, "/V2"}, {0x106, 4, "/AESV2"}};
  PdfDoc* source = PdfDoc::Open(&PdfDoc::gClass, nullptr, folder_.Native("cairo.pdf").c_str());
  ASSERT_NE(source, nullptr);
  std::vector<int32_t> streams;
  // Object numbers can have gaps, so a null object is passed over. The numbers found are used on
  // the copies as well, which therefore have to keep the source's numbering.
  for (int32_t n = 1; n <= source->GetLastObjNum(); ++n) {
    PdfItem* object = source->Get(n);
    if (object && object->AsStream()) streams.push_back(n);
  }
  ASSERT_FALSE(streams.empty());
  for (const auto& c : kCases) {
    const std::string leaf = "copy-" + std::to_string(c.version) + ".pdf";
    SCOPED_TRACE(leaf);
    // The document is created at the highest version of the table, since encryption of a version
    // above the document's is refused.
    PdfUpd* target = PdfUpd::Create(folder_.Native(leaf).c_str(), 0x106);
    const PdfCopyEncryption encryption{c.version, "owner", "user", -44};
    PdfCopy_Document(source, target, c.version ? &encryption : nullptr);
    // The file has to be finished before qpdf and the reader below can open it.
    ASSERT_TRUE(target->Finish());
    target->Release();
    const std::string password = c.version ? "user" : "";
    const std::string flag = c.version ? " --password=user" : "";
    EXPECT_EQ(std::system(("qpdf --check" + flag + " '" + folder_.Native(leaf) + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(std::system(("qpdf --decrypt" + flag + " '" + folder_.Native(leaf) + "' '" +
                           folder_.Native("decrypted.pdf") + "' >/dev/null 2>&1").c_str()), 0);
    // The source is plain and needs no password; the copy is read with the user password, so equal
    // sums show that decryption gives back the same data.
    for (const int32_t n : streams) EXPECT_EQ(Md5Of(leaf, n, password), Md5Of("cairo.pdf", n)) << "object " << n;

    PdfDoc* copy = PdfDoc::Open(&PdfDoc::gClass, nullptr, folder_.Native(leaf).c_str());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPageCount(), 3);
    if (c.version) {
      ASSERT_NE(copy->GetSecurity(), nullptr);
      EXPECT_EQ(copy->GetSecurity()->Revision(), c.revision);
      // Crypt filters appear from revision 4 on. For revisions 2 and 3 the path leads nowhere,
      // GetName answers null, and EXPECT_STREQ accepts null against null.
      EXPECT_STREQ(copy->GetTrailer()->GetName("Encrypt/CF/StdCF/CFM"), c.revision == 4 ? c.method : nullptr);
      // SetPassword answers the permissions gained: 0 for a wrong password, the stored word -44
      // for the user, and the full -4 for the owner.
      EXPECT_EQ(copy->SetPassword("nothing"), 0);
      EXPECT_EQ(copy->SetPassword("user"), -44);
      EXPECT_EQ(copy->SetPassword("owner"), -4);
    }
    copy->Release();
  }
  source->Release();
}

// A new permission word before anything is encrypted: the file key and /U follow it, so the
// file opens with the user password and its contents read back; once data was encrypted the
// word no longer changes.
TEST_F(WriterTest, PermissionsChangeOnlyBeforeDataIsEncrypted) {
  for (const int32_t version : {0x103, 0x104, 0x106}) {
    const std::string leaf = "permissions-" + std::to_string(version) + ".pdf";
    SCOPED_TRACE(leaf);
    PdfUpd* doc = PdfUpd::Create(folder_.Native(leaf).c_str(), 0x106);
    // Encryption starts with the word -4 so that the change to -44 on the next line is a real one.
    doc->Encrypt(version, "owner", "user", -4);
    doc->SetPermissions(-44);
    PdfPage* page = PdfPage::NewBlank(doc, nullptr);
    // Writing the page content is what first encrypts data with the file key; from here on a
    // different word would no longer match that key.
    FFs* out = page->ReplaceContentsFlate();
    out->PutString("0 0 m 9 9 l S");
    out->Release();
    doc->SetPermissions(-44);  // the same word changes nothing
    std::string error;
    try {
      // Going back to -4 must be refused, and the refusal must leave -44 in force, as the qpdf
      // output below shows.
      doc->SetPermissions(-4);
    } catch (const EngineException& e) {
      error = e.Name();
    }
    EXPECT_EQ(error, "VersionError");
    // The page is filed only now, because the test needs encrypted data before the last change of
    // permissions, not a complete document.
    FileTheOnlyPage(doc, page);
    ASSERT_TRUE(doc->Finish());
    doc->Release();
    const std::string file = " '" + folder_.Native(leaf) + "'";
    EXPECT_EQ(std::system(("qpdf --check --password=user" + file + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(CommandOutput("qpdf --show-encryption --password=user" + file).find("P = -44"), std::string::npos);
    // The qdf form writes streams uncompressed, so the drawing operators can be searched for as
    // plain text.
    EXPECT_NE(CommandOutput("qpdf --password=user --qdf --object-streams=disable" + file + " -").find("0 0 m 9 9 l S"),
              std::string::npos);
  }
}

TEST_F(WriterTest, DefaultEncryptionFollowsTheVersion) {
  // Passing 0 to Encrypt leaves the choice to the document's version. For 0x105 that gives
  // revision 3, whereas the copy test, which names 0x105 itself, gets revision 4.
  const struct {
    int32_t version;
    int revision;
    int method;
  } kCases[] = {{0x103, 2, PdfSec::kV2}, {0x104, 3, PdfSec::kV2}, {0x105, 3, PdfSec::kV2}, {0x106, 4, PdfSec::kAESV2}};
  for (const auto& c : kCases) {
    PdfUpd* doc = PdfUpd::Create(folder_.Native("empty.pdf").c_str(), c.version);
    doc->Encrypt(0, "o", "u", -4);
    EXPECT_EQ(doc->GetSecurity()->Revision(), c.revision) << c.version;
    EXPECT_EQ(doc->GetSecurity()->StreamMethod(), c.method) << c.version;
    // The document is let go without Finish, as only the security settings are looked at.
    doc->Release();
  }
  std::string error;
  PdfUpd* doc = PdfUpd::Create(folder_.Native("empty.pdf").c_str(), 0x104);
  try {
    // Encryption of version 0x106 needs a document of at least that version, and this one is
    // 0x104.
    doc->Encrypt(0x106, "o", "u", -4);
  } catch (const EngineException& e) {
    error = e.Name();
  }
  EXPECT_EQ(error, "VersionError") << "a version above the document's";
  doc->Release();
}

}  // namespace

namespace {

// A page written from nothing: contents replaced, then added after and before, a resource
// filed; qpdf accepts the file and the reader sees the three streams joined.
TEST_F(WriterTest, PageContentsAreEdited) {
  const std::string path = folder_.Native("edited.pdf");
  PdfUpd* doc = PdfUpd::Create(path.c_str(), 0x104);
  PdfPage* page = PdfPage::NewBlank(doc, nullptr);
  auto write = [](FFs* out, const char* text) {
    out->PutString(text);
    out->Release();
  };
  write(page->ReplaceContents(), "1 0 0 RG");
  // The second replacement discards the first, so "1 0 0 RG" must not turn up in the text read
  // back.
  write(page->ReplaceContents(), "0 0 m 9 9 l S");
  write(page->AppendContentsFlate(), "Q");
  // Prepending comes last in the calls but first in the page: the reader sees q, the path, then Q.
  write(page->PrependContents(), "q");
  PdfDictionary* font = doc->StandardFont("/Helvetica", nullptr);
  // The name is accepted with or without its slash, and asking again gives the same font object,
  // not a second one.
  EXPECT_EQ(doc->StandardFont("Helvetica", nullptr), font);
  char name[16];
  page->AddResource("/Font", font, name, sizeof name);
  // The resource name is built from the object number, so a font that is object 7 becomes /F7.
  EXPECT_EQ(std::string(name), "/F" + std::to_string(font->GetObjNum()));
  FileTheOnlyPage(doc, page);
  ASSERT_TRUE(doc->Finish());
  doc->Release();
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);

  PdfDoc* reader = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
  ASSERT_NE(reader, nullptr);
  FFs* contents = reader->GetPage(0)->OpenContents();
  std::string text;
  // FFS_GetC answers a negative value at the end of the data, so c has to be an int; a char could
  // not hold every byte and the end mark.
  for (int c; (c = FFS_GetC(contents)) >= 0;) text.push_back(static_cast<char>(c));
  contents->Release();
  // The three streams are joined with white space between them, which keeps the operators of
  // neighbouring streams apart.
  EXPECT_EQ(text, "q 0 0 m 9 9 l S Q");
  // The name already begins with a slash, so it joins straight onto "Font" to form a path such as
  // Font/F7/BaseFont.
  EXPECT_STREQ(reader->GetPage(0)->GetResources()->GetName(("Font" + std::string(name) + "/BaseFont").c_str()),
               "/Helvetica");
  reader->Release();
}

}  // namespace

namespace {

// Stream objects held in memory: a fake stream keeps its data as written; a deferred stream
// encodes with its /Filter, reads back decoded, and goes into the file when it is purged.
TEST_F(WriterTest, MemoryStreams) {
  const std::string path = folder_.Native("memory.pdf");
  PdfUpd* doc = PdfUpd::Create(path.c_str(), 0x104);
  auto readAll = [](FFs* in) {
    std::string text;
    for (int c; (c = FFS_GetC(in)) >= 0;) text.push_back(static_cast<char>(c));
    in->Release();
    return text;
  };
  PdfFakeStream* fake = PdfFakeStream::New(doc);
  // The filter entry is there to show that a fake stream ignores it: the text comes back as it was
  // put in, with no encoding or decoding.
  fake->PutName("/Filter", "/FlateDecode");
  FFs* out = fake->OpenWrite();
  out->PutString("kept as written");
  out->Release();
  EXPECT_EQ(readAll(fake->OpenRead()), "kept as written");
  // Number 0 means the fake stream was never given a place among the file's objects.
  EXPECT_EQ(fake->GetObjNum(), 0);
  fake->Release();

  PdfDeferredStream* deferred = PdfDeferredStream::New(doc);
  // The filter has to be in the dictionary before the stream is opened for writing, as the data is
  // encoded with it.
  deferred->PutName("/Filter", "/FlateDecode");
  out = deferred->OpenWrite();
  out->PutString("collected in memory");
  out->Release();
  EXPECT_EQ(readAll(deferred->OpenRead()), "collected in memory");
  // The number is noted while the object is still held, because qpdf is asked for the stream by
  // number at the end.
  const int32_t number = deferred->GetObjNum();
  // Purging moves the collected data into the file, so it comes before the last reference is
  // released and before Finish.
  deferred->Purge();
  deferred->Release();
  PdfDictionary* catalog = PdfDictionary::New(doc);
  catalog->MakeIndirect();
  catalog->PutName("/Type", "/Catalog");
  // An empty page tree is enough here, since the stream is looked up by its number and belongs to
  // no page.
  PdfDictionary* pages = PdfDictionary::New(doc);
  pages->PutName("/Type", "/Pages");
  pages->Put("/Kids", PdfArray::New(doc));
  pages->PutInt("/Count", 0);
  catalog->Put("/Pages", pages);
  doc->GetTrailer()->Put("/Root", catalog);
  catalog->Release();
  ASSERT_TRUE(doc->Finish());
  doc->Release();
  // qpdf undoes the Flate filter, so getting the original text shows that the stored data and its
  // dictionary agree.
  EXPECT_EQ(CommandOutput("qpdf --show-object=" + std::to_string(number) + " --filtered-stream-data '" + path + "'"),
            "collected in memory");
}

}  // namespace
