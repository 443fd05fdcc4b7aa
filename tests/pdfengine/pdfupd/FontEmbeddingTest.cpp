// Font files embedded in written PDF: the licence bits, the names, encodings, flags, widths
// and program lengths of TrueType faces made with fontTools and of the system's Type 1 files,
// and the statuses of files that cannot be embedded; pdffonts reads the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/stringpool.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/WriterObjectFixture.h"
#include "pdfengine/pdfupd/pdfemfont.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// A system font that may be absent; the test that uses it skips when the file reads as empty.
constexpr const char* kType1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

// Fonts go from a file through Load into a font dictionary, which the tests inspect directly or
// use to show text. SetUp leaves a page open on writer_, so a test has to call ClosePage before
// Finish, even if it drew nothing.
class FontEmbeddingTest : public pdftest::WriterObjectTest {
 protected:
  void SetUp() override {
    WriterObjectTest::SetUp();
    // Standard error is merged into the output, so a failed import or a missing interpreter yields
    // text and skips the test; silence means the module loads.
    if (CommandOutput("/usr/bin/python3 -c 'import fontTools' 2>&1") != "") GTEST_SKIP() << "no python3-fonttools";
    writer_->AddPage(612, 792);
  }
  // The file name is made from family, fsType and kind but not from style, so two faces that
  // differ only in style would overwrite each other within a test. The script must print nothing;
  // its error text would show up in the failed comparison.
  std::string Face(const std::string& family, const std::string& style, const char* fsType, const char* kind) {
    const std::string path = folder_.Native(family + "-" + fsType + "-" + kind + ".ttf");
    EXPECT_EQ(CommandOutput("/usr/bin/python3 '" OXU_TEST_SOURCE_DIR "/make-test-font.py' '" + path + "' '" +
                            family + "' '" + style + "' " + fsType + " " + kind + " 2>&1"),
              "");
    return path;
  }
  std::string WriteBytes(const std::string& leaf, const std::string& bytes) {
    const std::string path = folder_.Native(leaf);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  static std::string Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The status is cleared first, so a code seen after the call belongs to this load and not to an
  // earlier one.
  PdfDictionary* Load(const std::string& path, bool force, int32_t* status) {
    *status = 0;
    return writer_->LoadFontFile(path.c_str(), force, status);
  }
};

TEST_F(FontEmbeddingTest, LicenceBitsDecideUnlessForced) {
  int32_t status = 0;
  // In fsType, 0x0002 forbids embedding, 0x0004 allows it for preview and print, and 0x0008 for
  // editing. With several bits set the most permissive one counts, so 0x0006 and 0x000A load while
  // 0x0002 alone does not.
  const std::string restricted = Face("Book", "Bold Italic", "0x0002", "unicode");
  EXPECT_EQ(Load(restricted, false, &status), nullptr);
  EXPECT_EQ(status, kFontNotEmbeddable);
  EXPECT_NE(Load(Face("Book", "Bold Italic", "0x0006", "unicode"), false, &status), nullptr);
  EXPECT_NE(Load(Face("Book", "Bold Italic", "0x000A", "unicode"), false, &status), nullptr);
  EXPECT_EQ(Load(Face("Book", "Bold Italic", "0x0200", "unicode"), false, &status), nullptr) << "bitmaps only";
  EXPECT_EQ(status, kFontNotEmbeddable);
  // The same restricted file loads once force is set, so the licence bits were the sole reason for
  // the refusal above.
  PdfDictionary* forced = Load(restricted, true, &status);
  ASSERT_NE(forced, nullptr);
  // The name joins family and style, with spaces turned into hyphens because the name is written
  // as one PDF name.
  EXPECT_STREQ(forced->GetName("/BaseFont"), "/Book-Bold-Italic");
  EXPECT_STREQ(forced->GetName("/Subtype"), "/TrueType");
  EXPECT_STREQ(forced->GetName("/Encoding"), "/WinAnsiEncoding");
  EXPECT_EQ(forced->GetInt("/FirstChar", -1), 0x21);
  EXPECT_EQ(forced->GetInt("/LastChar", -1), 0x58);
  PdfArray* widths = forced->GetArray("/Widths");
  ASSERT_NE(widths, nullptr);
  // The array has one width for each code from 0x21 to 0x58, 56 in all, and a code's index is the
  // code minus /FirstChar: "A" (0x41) is at 32. Code 0x22, at index 1, holds 0 so that later codes
  // keep their places.
  EXPECT_EQ(widths->Count(), 0x58 - 0x21 + 1);
  EXPECT_EQ(widths->GetInt(0), 300);
  EXPECT_EQ(widths->GetInt(0x41 - 0x21), 650);
  EXPECT_EQ(widths->GetInt(1), 0);
  PdfDictionary* descriptor = forced->GetDict("/FontDescriptor");
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->GetInt("/CapHeight", 0), 700);
  EXPECT_EQ(descriptor->GetInt("/StemV", 0), 120);
  EXPECT_EQ(descriptor->GetInt("/Ascent", 0), 800);
  // 32 marks a nonsymbolic font and 4 a symbolic one. The two exclude each other, so both are
  // masked and exactly one may remain.
  EXPECT_EQ(descriptor->GetInt("/Flags", 0) & (32 | 4), 32);
  PdfStream* program = descriptor->GetStream("/FontFile2");
  ASSERT_NE(program, nullptr);
  // /Length1 is the length of the program before compression, so equality with the file size means
  // that the face is embedded whole.
  EXPECT_EQ(program->GetInt("/Length1", 0), static_cast<int32_t>(Read(restricted.c_str()).size()));
  writer_->SetFont(forced, 12);
  writer_->TextMove(72, 700);
  // The text uses both ends of the width range, "!" at 0x21 and "X" at 0x58.
  writer_->ShowText("AX!");
  writer_->ClosePage();
  Finish();
  EXPECT_NE(CommandOutput("pdffonts '" + path_ + "'").find("Book-Bold-Italic                     TrueType          WinAnsi          yes"),
            std::string::npos)
      << CommandOutput("pdffonts '" + path_ + "'");
  EXPECT_EQ(CommandOutput("pdftotext '" + path_ + "' -").substr(0, 3), "AX!");
}

TEST_F(FontEmbeddingTest, SymbolFacesAndFamilies) {
  int32_t status = 0;
  PdfDictionary* symbolMap = Load(Face("Pictures", "Regular", "0", "symbol"), false, &status);
  ASSERT_NE(symbolMap, nullptr);
  // A face with a symbol character map is used through its own codes, so it gets no /Encoding and
  // carries the symbolic flag.
  EXPECT_EQ(symbolMap->Get("/Encoding"), nullptr);
  // A key without a leading slash is a path: it steps into /FontDescriptor and reads /Flags there.
  EXPECT_EQ(symbolMap->GetInt("FontDescriptor/Flags", 0) & (32 | 4), 4);
  PdfDictionary* symbol = Load(Face("Symbol", "Regular", "0", "unicode"), false, &status);
  ASSERT_NE(symbol, nullptr);
  EXPECT_STREQ(symbol->GetName("/BaseFont"), "/Symbol");
  PdfArray* differences = symbol->GetArray("Encoding/Differences");
  ASSERT_NE(differences, nullptr);
  // A number in /Differences sets the code of the name after it, and further names take the
  // following codes: 32 is space, 33 exclam and 34 universal, where WinAnsi has a quotation mark.
  EXPECT_EQ(differences->GetInt(0), 32);
  EXPECT_STREQ(differences->GetName(1), "/space");
  EXPECT_STREQ(differences->GetName(2), "/exclam");
  EXPECT_STREQ(differences->GetName(3), "/universal");
  writer_->ClosePage();
  Finish();
}

TEST_F(FontEmbeddingTest, Type1FilesKeepTheirThreeParts) {
  const std::string whole = Read(kType1);
  if (whole.empty()) GTEST_SKIP() << kType1 << " is missing (fonts-urw-base35)";
  int32_t status = 0;
  PdfDictionary* font = Load(kType1, false, &status);
  ASSERT_NE(font, nullptr);
  PdfStream* program = font->GetStream("FontDescriptor/FontFile");
  ASSERT_NE(program, nullptr);
  const int32_t length1 = program->GetInt("/Length1", 0), length3 = program->GetInt("/Length3", 0);
  // The clear-text part ends one byte after "eexec": stepping back 6 from its end and reading 5
  // gives the word without the line end.
  EXPECT_EQ(whole.substr(static_cast<size_t>(length1) - 6, 5), "eexec");
  EXPECT_EQ(whole.substr(whole.size() - static_cast<size_t>(length3), 6), std::string(6, '0'));
  // The encrypted part is what remains between the other two, so the three lengths add up to the
  // file size.
  EXPECT_EQ(program->GetInt("/Length2", 0), static_cast<int32_t>(whole.size()) - length1 - length3);
  const size_t mark = whole.rfind("cleartomark");
  ASSERT_NE(mark, std::string::npos);
  std::string cut = whole.substr(0, mark);
  // Removing "cleartomark" leaves the zeros before it, so they and their line ends are stripped
  // too; otherwise part of the trailer would remain.
  cut.resize(cut.find_last_not_of("0\r\n ") + 1);
  PdfDictionary* unmarked = Load(WriteBytes("unmarked.t1", cut), false, &status);
  ASSERT_NE(unmarked, nullptr);
  // The default of -1 tells a missing /Length3 from one written as 0.
  EXPECT_EQ(unmarked->GetInt("FontDescriptor/FontFile/Length3", -1), 0);
  writer_->SetFont(font, 12);
  writer_->TextMove(72, 700);
  writer_->ShowText("Type 1");
  writer_->ClosePage();
  Finish();
  EXPECT_NE(CommandOutput("pdffonts '" + path_ + "'").find("Type 1            WinAnsi          yes"),
            std::string::npos);
  EXPECT_EQ(CommandOutput("pdftotext '" + path_ + "' -").substr(0, 6), "Type 1");
}

TEST_F(FontEmbeddingTest, UnreadableFilesGiveTheirStatus) {
  const std::string face = Read(Face("Book", "Regular", "0", "unicode").c_str());
  std::string noise(4000, 0);
  // A fixed formula makes the noise the same on each run: the first bytes are 13 and 151.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  // A missing file is unreadable, whereas an empty one can be opened and fails only as a font, so
  // the two have different statuses.
  const struct {
    std::string path;
    int32_t status;
  } kCases[] = {
      {folder_.Native("missing.ttf"), kFontFileUnreadable},
      {WriteBytes("truncated.ttf", face.substr(0, 60)), kFontFileNotFont},
      {WriteBytes("noise.ttf", noise), kFontFileNotFont},
      {WriteBytes("empty.ttf", ""), kFontFileNotFont},
  };
  for (const auto& c : kCases) {
    int32_t status = 0;
    // Loading is forced, so licence bits cannot be the cause of a refusal here.
    EXPECT_EQ(Load(c.path, true, &status), nullptr) << c.path;
    EXPECT_EQ(status, c.status) << c.path;
  }
  writer_->ClosePage();
  // Failed loads must leave the writer usable: the page still closes and the document finishes.
  Finish();
}

TEST_F(FontEmbeddingTest, FontFileMapNamesFilesForFontNames) {
  PdfUpd* doc = writer_->Doc();
  const std::string folder = folder_.Native("faces");
  std::filesystem::create_directory(folder);
  const std::string book = Face("Book", "Regular", "0", "unicode");
  // Moved into a folder of its own, so the bare name "book.ttf" resolves only when that folder is
  // on the search path.
  std::filesystem::rename(book, folder + "/book.ttf");
  const std::string restricted = Face("Locked", "Regular", "0x0002", "unicode");
  // The line starting with % is a comment. The name is written "Mapped Book" here but looked up as
  // "MappedBook", so spaces in it do not count.
  const std::string map = WriteBytes("fonts.map", "% names and files\nMapped Book = " + folder + "/book.ttf\n");
  EXPECT_TRUE(doc->LoadFontMapFile(map.c_str()));
  EXPECT_FALSE(doc->LoadFontMapFile(folder_.Native("no-such.map").c_str()));
  // Adding an entry succeeds although "book.ttf" cannot be found yet and the restricted face may
  // not be embedded; both matter only when FindFont is called.
  EXPECT_EQ(doc->AddFontFile("Bare", "book.ttf"), 0);
  EXPECT_EQ(doc->AddFontFile("Locked", restricted.c_str()), 0);
  EXPECT_EQ(doc->AddFontFile("Helvetica", restricted.c_str()), 0);

  // A mapped name is embedded from its file, and found again in the cache.
  PdfDictionary* mapped = writer_->FindFont("MappedBook", nullptr);
  ASSERT_NE(mapped, nullptr);
  EXPECT_STREQ(mapped->GetName("/BaseFont"), "/Book-Regular");
  // The pointers are compared, so an equal but newly built dictionary would fail.
  EXPECT_EQ(writer_->FindFont("MappedBook", nullptr), mapped);
  // A bare file name is found on the search path, and only there.
  EXPECT_EQ(writer_->FindFont("Bare", nullptr), nullptr);
  StringArray* paths = StringArray::New();
  paths->Append(folder.c_str());
  rt_SetSearchPath(paths);
  paths->Release();
  // The earlier miss must not be remembered: the same name now has to be found.
  PdfDictionary* bare = writer_->FindFont("Bare", nullptr);
  // The search path is not tied to this writer, so it is cleared before the assertion, which could
  // leave the test early and let the folder affect later tests.
  rt_SetSearchPath(nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_NE(bare->GetDict("/FontDescriptor")->GetRaw("/FontFile2"), nullptr);
  // The licence bits hold for mapped files: a restricted face is not embedded, and a standard
  // font's name falls back to the standard font.
  EXPECT_EQ(writer_->FindFont("Locked", nullptr), nullptr);
  PdfDictionary* helvetica = writer_->FindFont("Helvetica", nullptr);
  ASSERT_NE(helvetica, nullptr);
  // A standard font is written without a descriptor, so its absence shows that the restricted file
  // was not used.
  EXPECT_EQ(helvetica->GetDict("/FontDescriptor"), nullptr);
  writer_->SetFont(mapped, 12);
  writer_->TextMove(72, 700);
  writer_->ShowText("Mapped");
  writer_->ClosePage();
  Finish();
  EXPECT_NE(CommandOutput("pdffonts '" + path_ + "'").find("Book-Regular"), std::string::npos);
}

}  // namespace
