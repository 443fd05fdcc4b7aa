/*
 * Runs CXMLTree against real files in a temporary folder made for each test. Inputs are raw bytes
 * or converted by command-line tools, read into a tree and then compared by value, by tree
 * difference or, for written files, byte by byte. Much of it aims at the edge of the reader's
 * window at 1000000 bytes, where a character, a surrogate pair or the whole document may be cut.
 * The warning list is shared by the whole program, so the fixture clears it around each test, and
 * its content is part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "XMLTestText.h"
#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"

using OXU::CXMLElement;
using OXU::CXMLFileAccess;
using OXU::CXMLTree;
using OXU::DLString;

namespace fs = std::filesystem;

namespace {

// The first difference between two trees, or empty when they are equal.
std::string Difference(const CXMLElement& a, const CXMLElement& b, const std::string& where) {
  // The path grows with each level, so a report names the place, as in "/mime-info/mime-type:
  // child count".
  const std::string here = where + "/" + Utf8(a.GetName());
  if (Utf8(a.GetName()) != Utf8(b.GetName())) return here + ": name " + Utf8(b.GetName());
  if (a.GetKind() != b.GetKind()) return here + ": kind";
  if (Utf8(a.GetWrittenValue()) != Utf8(b.GetWrittenValue()))
    return here + ": value '" + Utf8(a.GetWrittenValue()) + "' / '" + Utf8(b.GetWrittenValue()) + "'";
  // The counts must match before the loop, which indexes both elements by the count of the first;
  // the children below follow the same order.
  if (a.GetAttributeCount() != b.GetAttributeCount()) return here + ": attribute count";
  for (int i = 0; i < a.GetAttributeCount(); ++i) {
    if (Utf8(a.GetAttribute(i)->GetName()) != Utf8(b.GetAttribute(i)->GetName()) ||
        Utf8(a.GetAttribute(i)->GetWrittenValue()) != Utf8(b.GetAttribute(i)->GetWrittenValue()))
      return here + ": attribute " + Utf8(a.GetAttribute(i)->GetName());
  }
  if (a.GetChildCount() != b.GetChildCount()) return here + ": child count";
  for (int i = 0; i < a.GetChildCount(); ++i) {
    std::string difference = Difference(*a.GetChild(i), *b.GetChild(i), here);
    if (!difference.empty()) return difference;
  }
  return {};
}

// Puts a zero byte after each character, so "<a" becomes 3C 00 61 00. This holds for ASCII only,
// and callers add the byte-order mark themselves.
std::string Utf16Le(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// Three zero bytes go before each ASCII character: "z" becomes 00 00 00 7A. No mark is added here
// either.
std::string Utf32Be(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) bytes += std::string{'\0', '\0', '\0', c};
  return bytes;
}

// Counts the element itself and everything below it, so <a><b/><c><d/></c></a> gives 4. Comment
// and CDATA nodes are children too and are counted.
int CountElements(const CXMLElement& element) {
  int count = 1;
  for (int i = 0; i < element.GetChildCount(); ++i) count += CountElements(*element.GetChild(i));
  return count;
}

class XMLFileTest : public testing::Test {
 protected:
  void SetUp() override {
    GetWarningList().Clear();
    std::string pattern = testing::TempDir() + "xmlfile_XXXXXX";
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer; folder is set only once the directory exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    fs::remove_all(folder);
    GetWarningList().Clear();
  }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  static DLString WidePath(const std::string& path) { return Wide(path); }

  // Binary mode keeps marks, zero bytes and line ends as given. The stream is a temporary, closed
  // at the end of the statement, so the file is complete when a test reads it next; a file of the
  // same name is replaced.
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool ReadFile(CXMLTree& tree, const std::string& name, OXU::System::IFileIO& io) const {
    // The wide path is a temporary that lives until the end of this full expression, which keeps
    // the GetData() pointer valid for the whole call.
    return tree.ReadFile(WidePath(PathOf(name)).GetData(), CXMLFileAccess{&io, true, true});
  }
  // Commands run inside the test's folder and can use bare file names. Only exit status 0 counts
  // as success; for a pipeline that is the status of its last command.
  bool Shell(const std::string& command) const {
    return std::system(("cd '" + folder.string() + "' && " + command).c_str()) == 0;
  }

  fs::path folder;
  // Two implementations of the same file interface; tests pick one or run both, and the results
  // must not depend on the choice.
  OXU::System::FileIOStandard standard;
  OXU::System::FileIOBuffered buffered;
};

// A real document larger than the reader's window, in every Unicode form the reader takes,
// converted by iconv; what the writer makes of it passes xmllint and reads back the same.
TEST_F(XMLFileTest, LargeDocumentReadsAlikeInEveryEncodingAndRoundTrips) {
  const std::string source = "/usr/share/mime/packages/freedesktop.org.xml";
  if (!HaveTool("xmllint") || !HaveTool("iconv") || !fs::exists(source))
    GTEST_SKIP() << "needs xmllint, iconv and shared-mime-info";
  // The database opens with a comment and a DTD; its root element alone is the document here.
  ASSERT_TRUE(Shell("{ printf '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\\n'; xmllint --xpath '/*' " +
                    source + "; } > utf8.xml"));
  // Makes sure the document is longer than one window, since a smaller one would leave the
  // refilling untested.
  ASSERT_GT(fs::file_size(PathOf("utf8.xml")), 1000000u);
  // The declared name is changed along with the bytes, because a UTF-16 file that names UTF-8 is
  // not read. The octal pairs are the marks FF FE and FE FF, which iconv leaves out when the byte
  // order is part of the encoding's name; for plain UTF-32 it writes a mark itself.
  ASSERT_TRUE(Shell("sed 's/encoding=\"UTF-8\"/encoding=\"UTF-16\"/' utf8.xml > u16.txt && "
                    "{ printf '\\377\\376'; iconv -f UTF-8 -t UTF-16LE u16.txt; } > utf16le.xml && "
                    "{ printf '\\376\\377'; iconv -f UTF-8 -t UTF-16BE u16.txt; } > utf16be.xml && "
                    "sed 's/encoding=\"UTF-8\"/encoding=\"UTF-32\"/' utf8.xml | "
                    "iconv -f UTF-8 -t UTF-32 > utf32.xml"));

  CXMLTree original;
  ASSERT_TRUE(ReadFile(original, "utf8.xml", standard));
  EXPECT_EQ(Utf8(original.GetName()), "mime-info");
  // Two nearly empty trees would also compare equal, so the size is checked before the
  // comparisons.
  EXPECT_GT(CountElements(original), 10000);
  for (const char* copy : {"utf16le.xml", "utf16be.xml", "utf32.xml"}) {
    CXMLTree tree;
    ASSERT_TRUE(ReadFile(tree, copy, buffered)) << copy;
    EXPECT_EQ(Difference(original, tree, ""), "") << copy;
  }

  // Both files are written from the tree read as UTF-8, and each is reread and compared with that
  // same tree, so a loss in either direction shows up.
  for (bool utf16 : {false, true}) {
    const std::string name = utf16 ? "written16.xml" : "written8.xml";
    ASSERT_TRUE(original.WriteFile(WidePath(PathOf(name)).GetData(),
                                   CXMLFileAccess{&standard, utf16, true}));
    EXPECT_TRUE(Shell("xmllint --noout " + name)) << name;
    CXMLTree reread;
    ASSERT_TRUE(ReadFile(reread, name, standard)) << name;
    EXPECT_EQ(Difference(original, reread, ""), "") << name;
  }
  EXPECT_TRUE(GetWarningList().GetEntries().empty());
}

// The well-formed reading over the reader's windows: the large document reads as the tolerant
// reading reads it, in UTF-8 and UTF-16, and cut anywhere it is refused naming the file and the
// line it ends on.
TEST_F(XMLFileTest, TheWellFormedReadingOfALargeDocumentRefusesItCut) {
  const std::string source = "/usr/share/mime/packages/freedesktop.org.xml";
  if (!HaveTool("xmllint") || !HaveTool("iconv") || !fs::exists(source))
    GTEST_SKIP() << "needs xmllint, iconv and shared-mime-info";
  ASSERT_TRUE(Shell("{ printf '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\\n'; xmllint --xpath '/*' " + source +
                    "; } > utf8.xml && sed 's/encoding=\"UTF-8\"/encoding=\"UTF-16\"/' utf8.xml > u16.txt && "
                    "{ printf '\\377\\376'; iconv -f UTF-8 -t UTF-16LE u16.txt; } > utf16le.xml"));
  // Differs from the fixture's ReadFile in asking for the well-formed reading, and it goes through
  // the buffered file access.
  const auto readWellFormed = [&](CXMLTree& tree, const std::string& name) {
    return tree.ReadFile(WidePath(PathOf(name)).GetData(),
                         CXMLFileAccess{&buffered, true, true, nullptr, OXU::XMLReading::kWellFormed});
  };
  CXMLTree tolerant;
  ASSERT_TRUE(ReadFile(tolerant, "utf8.xml", standard));
  for (const char* name : {"utf8.xml", "utf16le.xml"}) {
    CXMLTree tree;
    ASSERT_TRUE(readWellFormed(tree, name)) << name;
    EXPECT_EQ(Difference(tolerant, tree, ""), "") << name;
  }
  EXPECT_TRUE(GetWarningList().GetEntries().empty());

  const std::string whole = ReadBytes("utf8.xml");
  // Searching from the back finds the end tag of the root.
  const size_t rootEnd = whole.rfind("</mime-info>");
  ASSERT_NE(rootEnd, std::string::npos);
  // Past the first window, at a window's end, just before the root's end tag, and inside it.
  for (const size_t cut : {size_t{1500000}, size_t{1000000}, rootEnd, rootEnd + 5}) {
    const std::string bytes = whole.substr(0, cut);
    WriteBytes("cut.xml", bytes);
    // The last two cuts end on the same line and give the same message, which would be dropped as
    // a repeat if the earlier one were still the last in the list.
    GetWarningList().Clear();
    CXMLTree tree;
    EXPECT_FALSE(readWellFormed(tree, "cut.xml")) << cut;
    const auto warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u) << cut;
    const int line = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    EXPECT_EQ(Utf8(warnings[0].message),
              "XML parsing error around line #: " + std::to_string(line) + " in file: " + PathOf("cut.xml"))
        << cut;
    // Missing only end tags, the document reads tolerantly.
    CXMLTree partial;
    if (cut == rootEnd) {
      EXPECT_TRUE(ReadFile(partial, "cut.xml", standard));
    }
  }
}

TEST_F(XMLFileTest, WrittenFilesCarryMarkHeaderAndCrLfLines) {
  CXMLTree tree;
  tree.SetName(u"a");
  tree.AddChild(u"b", u"x");
  for (bool utf16 : {true, false}) {
    // Both rounds write the same file, the longer UTF-16 form first, so bytes left over from it
    // would make the UTF-8 comparison fail.
    ASSERT_TRUE(tree.WriteFile(WidePath(PathOf("out.xml")).GetData(),
                               CXMLFileAccess{&buffered, utf16, false}));
    std::string bytes = ReadBytes("out.xml");
    std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-" + std::string(utf16 ? "16" : "8") +
                           "\"?>\r\n<a>\r\n<b>x</b>\r\n</a>";
    if (utf16) {
      // The mark is added after the conversion, as Utf16Le would spread its two bytes into four.
      expected = "\xFF\xFE" + Utf16Le(expected);
    } else {
      expected = "\xEF\xBB\xBF" + expected;
    }
    EXPECT_EQ(bytes, expected) << utf16;
  }
}

// The file holds the string form's text with CR LF line ends, whatever the size of its pieces:
// line breaks in CDATA and comments, characters of two, three and four bytes, a start tag longer
// than the writer's buffer, enough elements to fill that buffer many times, and runs of ASCII of
// every length up to the next line break or wider character (ASCII goes four units at a time).
TEST_F(XMLFileTest, WrittenFilesHoldTheStringFormWithCrLfLines) {
  CXMLTree tree;
  tree.SetName(u"r\u00E9sum\u00E9");
  tree.AddAttribute(u"note", u"a \"b\" & <c>\r\nd");
  CXMLElement* cdata = tree.AddChild(u"CDATA", u"\nfirst\r\nsecond\n");
  // AddChild makes an ordinary element; the kind set afterwards turns it into a CDATA node, whose
  // line breaks and markup characters are part of its text.
  cdata->SetKind(OXU::XMLNodeCData);
  CXMLElement* comment = tree.AddChild(u"Comment", u"\n\u20AC \U0001F600 \r\n");
  comment->SetKind(OXU::XMLNodeComment);
  // Each of these characters takes two bytes in UTF-8 as in UTF-16, so the value alone is 140000
  // bytes either way.
  tree.AddChild(u"long", std::u16string(70000, u'\u00E9').c_str());
  // Lengths 0 to 8 cover groups of four with each possible remainder: 5 is one group and one unit,
  // 8 is two groups. At length 0 the line breaks stand directly next to each other.
  for (size_t n = 0; n < 9; ++n) {
    const std::u16string run = std::u16string(u"abcdefgh").substr(0, n);
    tree.AddChild(u"CDATA", (run + u"\r\n" + run + u"\n" + run + u"\r" + run + u"\u00E9" + run + u"\U0001F600" + run).c_str())
        ->SetKind(OXU::XMLNodeCData);
  }
  for (int i = 0; i < 20000; ++i) {
    DLString number;
    CXMLElement* item = tree.AddChildWithAttribute(u"item", u"n", number.Format(u"%d \u4E2D", i));
    // Alternates items with and without a value, so both forms cross the buffer's end.
    if (i % 2) item->SetValue(u"x");
  }
  for (bool utf16 : {false, true}) {
    DLString text;
    if (utf16) tree.WriteString(text);
    else tree.WriteStringUTF8(text);
    // Applied to the whole text, so breaks inside CDATA and comments are expected as CR LF in the
    // file too.
    text.ToCRLF();
    std::string expected;
    if (utf16) {
      expected = "\xFF\xFE";
      // Low byte first for each unit. A surrogate pair is simply two units: U+1F600 is D83D DE00
      // and gives 3D D8 00 DE.
      for (int i = 0; i < text.GetLength(); ++i) expected += std::string{static_cast<char>(text.GetData()[i] & 0xFF), static_cast<char>(text.GetData()[i] >> 8)};
    } else {
      expected = text.ToMultiByte(false, DLString::EncUTF8, true);
    }
    // The casts give both pointers one type, without which the braced list could not be looped
    // over.
    for (OXU::System::IFileIO* io : {static_cast<OXU::System::IFileIO*>(&standard), static_cast<OXU::System::IFileIO*>(&buffered)}) {
      ASSERT_TRUE(tree.WriteFile(WidePath(PathOf("out.xml")).GetData(), CXMLFileAccess{io, utf16, true}));
      // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
      EXPECT_TRUE(ReadBytes("out.xml") == expected) << (utf16 ? "UTF-16" : "UTF-8");
    }
  }
}

// The first window ends inside a character: the reader holds its first bytes back.
TEST_F(XMLFileTest, CharactersCutByTheWindowEdgeSurvive) {
  const std::string prefix = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>";
  for (const std::string character : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
    for (size_t cut = 1; cut < character.size(); ++cut) {
      // The character starts this many bytes into the file, leaving its first cut bytes in the
      // first window. For the two-byte character cut is 1: it starts at 999999, with C3 as the
      // window's last byte and A9 as the next window's first.
      const size_t start = 1000000 - cut;
      // The prefix counts towards the offset: its 41 bytes leave 999958 of "x" in that case. The
      // "y" run puts plain text after the edge, so a lost or doubled byte there would show in the
      // value.
      const std::string text = std::string(start - prefix.size(), 'x') + character +
                               std::string(3000, 'y');
      WriteBytes("cut.xml", prefix + text + "</a>");
      CXMLTree tree;
      ASSERT_TRUE(ReadFile(tree, "cut.xml", standard));
      EXPECT_TRUE(Utf8(tree.GetValue()) == text) << character.size() << "-byte character, cut " << cut;
    }
  }
}

// In UTF-16 the pair of surrogates of one character may straddle the window edge too.
TEST_F(XMLFileTest, SurrogatePairsCutByTheWindowEdgeSurvive) {
  // Gives 499998. Units start at byte 2 + 2 * index, so the high surrogate fills bytes 999998 and
  // 999999 and the low one begins the next window.
  const size_t highSurrogateUnit = (1000000 - 2 - 2) / 2;  // after the mark, ending at the edge
  // Three units less, for the "<a>" in front of the text.
  const std::string text = std::string(highSurrogateUnit - 3, 'x');
  // The length of 4 is spelled out because the pair contains a zero byte, at which a plain literal
  // would end.
  std::string bytes = "\xFF\xFE" + Utf16Le("<a>" + text) + std::string("\x3D\xD8\x00\xDE", 4) +
                      Utf16Le(std::string(3000, 'y') + "</a>");
  WriteBytes("pair.xml", bytes);
  CXMLTree tree;
  ASSERT_TRUE(ReadFile(tree, "pair.xml", standard));
  EXPECT_TRUE(Utf8(tree.GetValue()) == text + "\xF0\x9F\x98\x80" + std::string(3000, 'y'));
}

TEST_F(XMLFileTest, DeclaredEncodingDecidesWhatIsRead) {
  struct Case {
    const char* name;
    // A std::string, since the UTF-16 and UTF-32 inputs contain zero bytes; their marks with zeros
    // are built with an explicit length for the same reason.
    std::string bytes;
    const char* value;  // null: not read
  } cases[] = {
      {"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>", "caf\xC3\xA9"},
      {"utf-7", "<?xml version=\"1.0\" encoding=\"utf-7\"?><a>caf+AOk-</a>", "caf\xC3\xA9"},
      {"utf-8 with mark and empty name", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"\"?><a>\xC3\xA9</a>",
       "\xC3\xA9"},
      {"utf-32 big-endian", std::string("\0\0\xFE\xFF", 4) + Utf32Be("<?xml version=\"1.0\" encoding=\"UTF-32\"?><a>z</a>"), "z"},
      {"utf-32 without declaration", std::string("\xFF\xFE\0\0", 4) + "<\0\0\0", nullptr},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>x</a>", nullptr},
      {"utf8 without declaration", "<a>\xC3\xA9</a>", "\xC3\xA9"},
      {"utf16 without declaration", "\xFF\xFE" + Utf16Le("<a>z</a>"), "z"},
      {"utf16 naming utf-8",
       "\xFF\xFE" + Utf16Le("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"), nullptr},
      {"empty", "", nullptr},
  };
  // Values are compared as UTF-8 whatever the input was: E9 in ISO-8859-1 and "+AOk-" in UTF-7,
  // which is base64 for 00 E9, must both come out as C3 A9.
  for (const Case& c : cases) {
    WriteBytes("enc.xml", c.bytes);
    CXMLTree tree;
    // A null value stands for a refused file, so the expected result follows from it.
    EXPECT_EQ(ReadFile(tree, "enc.xml", standard), c.value != nullptr) << c.name;
    if (c.value) {
      EXPECT_EQ(Utf8(tree.GetValue()), c.value) << c.name;
    }
  }
  // The list is not cleared between cases, so this covers them all: a refused encoding or an empty
  // file fails without a warning, unlike a parse error.
  EXPECT_TRUE(GetWarningList().GetEntries().empty());
}

TEST_F(XMLFileTest, ParseErrorsNameTheFileAndMissingFilesFailQuietly) {
  // The single quotes on the second line are what the tolerant reading refuses.
  WriteBytes("bad.xml", "<a>\n<b x='1'/></a>");
  CXMLTree tree;
  EXPECT_FALSE(ReadFile(tree, "bad.xml", standard));
  const auto warnings = GetWarningList().GetEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(Utf8(warnings[0].message),
            "XML parsing error around line #: 2 in file: " + PathOf("bad.xml"));

  // GetEntries leaves the parse error in the list, so it has to go before the quiet failures are
  // checked.
  GetWarningList().Clear();
  EXPECT_FALSE(ReadFile(tree, "missing.xml", standard));
  // The parent folders do not exist, and writing fails rather than creating them.
  EXPECT_FALSE(tree.WriteFile(WidePath(PathOf("no/such/folder.xml")).GetData(),
                              CXMLFileAccess{&standard, true, true}));
  EXPECT_TRUE(GetWarningList().GetEntries().empty());
}

}  // namespace
