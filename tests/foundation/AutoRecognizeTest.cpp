/*
 * Checks recognition of files on disk and of buffers in memory against a list of tests. That list
 * is shared through CAutoRecTests::Get(), so the fixture clears it before and after each test. A
 * test then fills it either by constructing a CAutoRecognize, which loads the list beside the
 * program, or by calling UseList first with lines of its own. Recognise builds a fresh recogniser
 * for each file and works on whatever list is loaded. The last test needs no fixture, as it only
 * parses lines and patterns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "XMLTestText.h"
#include "foundation/AutoRecognize.h"
#include "platform/kernel/modules.h"

using OXU::DLString;
namespace fs = std::filesystem;

namespace {

class AutoRecognizeTest : public testing::Test {
 protected:
  void SetUp() override {
    CAutoRecTests::Get().Clear();
    std::string pattern = testing::TempDir() + "autorec_XXXXXX";
    // mkdtemp replaces the six X in place, so the pattern must be a writable string, and folder
    // takes it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    CAutoRecTests::Get().Clear();
    fs::remove_all(folder);
  }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  bool Shell(const std::string& command) const {
    // Commands run inside the scratch folder, so their relative names land there. Success means
    // exit status 0, which for a pipeline is that of its last command.
    return std::system(("cd '" + folder.string() + "' && " + command).c_str()) == 0;
  }
  // Loads a list of our own instead of the one beside the program.
  void UseList(const std::string& lines) {
    WriteBytes("list.txt", lines);
    const std::string path = PathOf("list.txt");
    // Call UseList before the test's first recogniser, since a list already loaded is kept. The
    // path is widened byte by byte, which suits ASCII folder names.
    CAutoRecTests::Get().LoadIfEmpty(std::u16string(path.begin(), path.end()));
  }
  // The format recognised for a file, or "-" when none.
  std::string Recognise(const std::string& name) {
    // The extension of the name counts as a hint, so tests of the contents use neutral names such
    // as f.dat.
    CAutoRecognize recogniser(nullptr);
    DLString format;
    return recogniser.RecognizeFile(Wide(PathOf(name)).GetData(), format) ? Utf8(format) : "-";
  }

  fs::path folder;
};

// Files made by independent tools, named without a telling extension, recognised with the
// test list shipped beside the program.
TEST_F(AutoRecognizeTest, ShippedListClassifiesFilesOfIndependentTools) {
  // Each command leaves its result in f.dat. In the DOCX row the shell sees a single backslash, so
  // the archive holds an entry literally named word\document.xml.
  struct Case {
    const char* tool;
    const char* command;
    const char* format;
  } cases[] = {
      {"graph", "echo '0 0 1 1 2 0' | graph -T hpgl > f.dat", "PLT"},
      {"graph", "echo '0 0 1 1 2 0' | graph -T cgm > f.dat", "CGM"},
      {"graph", "echo '0 0 1 1 2 0' | CGM_ENCODING=clear_text graph -T cgm > f.dat", "CGM"},
      {"graph", "echo '0 0 1 1 2 0' | graph -T ps > f.dat", "PS"},
      {"graph", "echo '0 0 1 1 2 0' | graph -T svg > f.dat", "SVG"},
      {"graph", "echo '0 0 1 1 2 0' | graph -T png > f.dat", "PNG"},
      {"cjpeg", "echo '0 0 1 1' | graph -T pnm -C > f.pnm && cjpeg f.pnm > f.dat", "JPG"},
      {"ppm2tiff", "echo '0 0 1 1' | graph -T pnm -C > f.pnm && ppm2tiff f.pnm f.dat", "TIF"},
      {"qpdf", "qpdf --empty f.dat", "PDF"},
      {"/usr/bin/python3",
       "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new(); "
       "d.modelspace().add_line((0, 0), (5, 5)); d.saveas('f.dat')\"",
       "DXF"},
      {"zip", "mkdir -p in/word && echo x > 'in/word\\document.xml' && cd in && zip -q -r ../f.dat .",
       "DOCX"},
      {"gsf", "echo x > WordDocument && gsf createole f.dat WordDocument > /dev/null", "DOC"},
  };
  // Constructed only for its side effect of loading the list. Checking the list next gives one
  // clear failure instead of a mismatch for each row.
  CAutoRecognize loadsTheList(nullptr);
  ASSERT_FALSE(CAutoRecTests::Get().GetEntries().empty()) << "no test list beside the program";
  std::string missing;
  for (const Case& c : cases) {
    // A missing tool drops only its own rows; the others are still checked, and the skip is
    // reported after the loop.
    if (!HaveTool(c.tool)) {
      missing += std::string(" ") + c.tool;
      continue;
    }
    // A result left by the previous row could pass for this one, and zip would try to update an
    // existing f.dat instead of creating it.
    fs::remove(PathOf("f.dat"));
    ASSERT_TRUE(Shell(c.command)) << c.command;
    EXPECT_EQ(Recognise("f.dat"), c.format) << c.command;
  }
  if (!missing.empty()) GTEST_SKIP() << "tools missing:" << missing;
}

TEST_F(AutoRecognizeTest, ShortEmptyAndMissingFilesAreNotRecognised) {
  CAutoRecognize loadsTheList(nullptr);
  // "PK" is half of the zip mark and D0 CF 11 E0 half of the compound file mark, so a cut-off
  // signature must not be enough. The lengths 0, 1, 2, 4 and 4095 all differ and so identify a
  // failing input.
  for (const std::string& bytes : {std::string(), std::string("P"), std::string("PK"),
                                  std::string("\xD0\xCF\x11\xE0", 4), std::string(4095, '\0')}) {
    WriteBytes("short.dat", bytes);
    EXPECT_EQ(Recognise("short.dat"), "-") << bytes.size();
  }
  EXPECT_EQ(Recognise("missing.dat"), "-");
  // An extension that needs no proof is taken without opening the file.
  EXPECT_EQ(Recognise("missing.zip"), "ZIP");
}

// The C library's folder holds no test list.
TEST_F(AutoRecognizeTest, WithoutAListNothingIsRecognised) {
  HMODULE elsewhere = LoadLibraryW(u"libc.so.6");
  ASSERT_NE(elsewhere, nullptr);
  WriteBytes("a.pdf", "%PDF-1.4");
  // The module passed in decides which folder is searched for the list.
  CAutoRecognize recogniser(elsewhere);
  EXPECT_TRUE(CAutoRecTests::Get().GetEntries().empty());
  DLString format;
  EXPECT_FALSE(recogniser.RecognizeFile(Wide(PathOf("a.pdf")).GetData(), format));
  // The format is filled from the extension even though recognition failed, so callers must go by
  // the return value and not by the string.
  EXPECT_EQ(Utf8(format), "PDF");
  FreeLibrary(elsewhere);
}

TEST_F(AutoRecognizeTest, PatternsMatchWithinTheirOffsets) {
  UseList("# comment\n/ also a comment\n\nNEAR,0,0,\"%PDF\"\nFAR,0,1024,\"%PDF\"\n"
          "HEX,0,0,\"\\25Q\\\\\"\nDXF,0,0,\"\",CT_DEFAULT_EXT\nBAD,0,0,\"a,b\"\n");
  WriteBytes("start.dat", "%PDF-1.4");
  EXPECT_EQ(Recognise("start.dat"), "NEAR");
  WriteBytes("later.dat", std::string(500, ' ') + "%PDF-1.4");
  EXPECT_EQ(Recognise("later.dat"), "FAR");
  WriteBytes("hex.dat", "%Q\\");
  EXPECT_EQ(Recognise("hex.dat"), "HEX");
  EXPECT_EQ(Recognise("never-opened.dxf"), "DXF");
  EXPECT_EQ(CAutoRecTests::Get().GetEntries().size(), 4u);  // the line with a comma is dropped
}

TEST_F(AutoRecognizeTest, CompoundFilesAndZipArchivesMatchByNames) {
  if (!HaveTool("gsf") || !HaveTool("zip")) GTEST_SKIP() << "needs gsf (libgsf-bin) and zip";
  // Offsets of -1 turn the pattern into names to find in a compound file, and -2 into a name in a
  // zip archive. BYTES stands first with ordinary offsets and must not claim f.ole. The archive
  // entry is sub/inner.txt, so case is ignored.
  UseList("BYTES,0,100,\"Data\"\nOLE,-1,-1,\"Data  WordDocument\"\nZIPPED,-2,-2,\"SUB/INNER.TXT\"\n");
  ASSERT_TRUE(Shell("echo x > WordDocument && echo y > Data && "
                    "gsf createole f.ole WordDocument Data > /dev/null && "
                    "mkdir -p z/sub && echo z > z/sub/inner.txt && cd z && zip -q -r ../f.zip ."));
  EXPECT_EQ(Recognise("f.ole"), "OLE");
  EXPECT_EQ(Recognise("f.zip"), "ZIPPED");
}

TEST_F(AutoRecognizeTest, ContentTestsDecideAndBuffersAreRecognisedToo) {
  // With an empty pattern the content test alone decides, which is why one.dat, holding a single
  // proof too few, stays unrecognised.
  UseList("DXF,0,0,\"\",CT_DXF\nSTL,0,0,\"\",CT_STL\nPNG,0,0,\"\\89PNG\"\n");
  WriteBytes("two.dat", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n");
  EXPECT_EQ(Recognise("two.dat"), "DXF");
  WriteBytes("one.dat", "0\nSECTION\n2\nHEADER\n");
  EXPECT_EQ(Recognise("one.dat"), "-");
  // A binary STL file: 80 header bytes, the facet count, 50 bytes per facet.
  std::string stl(80, 'h');
  // The count is little-endian, so 2 facets need 80 + 4 + 2 * 50 = 184 bytes, exactly the size
  // built here.
  stl += std::string("\x02\x00\x00\x00", 4) + std::string(100, '\0');
  WriteBytes("solid.dat", stl);
  EXPECT_EQ(Recognise("solid.dat"), "STL");

  CAutoRecognize recogniser(nullptr);
  const std::string png = "\x89PNG\r\n\x1A\n and more bytes";
  DLString format(u"");
  ASSERT_TRUE(recogniser.RecognizeBuffer(reinterpret_cast<const uint8_t*>(png.data()),
                                         png.size(), format));
  EXPECT_EQ(Utf8(format), "PNG");
  // The string carries a hint in and the result out: lower-case "dxf" selects the line to prove
  // and comes back as "DXF".
  DLString hint(u"dxf");
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  ASSERT_TRUE(recogniser.RecognizeBuffer(reinterpret_cast<const uint8_t*>(dxf.data()),
                                         dxf.size(), hint));
  EXPECT_EQ(Utf8(hint), "DXF");
}

TEST(AutoRecognizeTestList, ParsesLinesAndPatternEscapes) {
  std::string extensions;
  // Blanks around fields, text before the opening quote and an empty field before the test name
  // are tolerated. The entry keeps the first extension only, while the second argument receives
  // the whole field in capitals, trailing blank included.
  const auto entry = CAutoRecTests::ParseLine("  jpg|jpeg , 2, 10 ,x\"\\FF\\d8\",  , ct_jpg ",
                                              &extensions);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->extension, "JPG");
  EXPECT_EQ(extensions, "JPG|JPEG ");
  EXPECT_EQ(entry->startOffset, 2);
  EXPECT_EQ(entry->endOffset, 10);
  EXPECT_EQ(entry->pattern, "\xFF\xD8");
  EXPECT_EQ(entry->testCode, OXU::AutoRec::CT_JPG);
  // These lack fields, hold a comma inside the quotes, leave a quote open or have a quote outside
  // the pattern field.
  for (const char* rejected : {"PDF", "PDF,0,0,\"a,b\"", "PDF,0,0,\"open", "\"P\",0,0,\"x\"",
                               "PDF,0,0,\"x\",CT_\"PS", "PDF,0,0"})
    EXPECT_FALSE(CAutoRecTests::ParseLine(rejected).has_value()) << rejected;
  // A digit that is not hexadecimal counts as zero, so \zz gives a zero byte and \g1 gives 01. The
  // cut-off \4 adds nothing, which leaves four bytes.
  EXPECT_EQ(CAutoRecTests::DecodePattern("\\25\\\\a\\zz\\4"), std::string("%\\a\0", 4));
  EXPECT_EQ(CAutoRecTests::DecodePattern("\\g1"), std::string("\x01", 1));
}

}  // namespace
