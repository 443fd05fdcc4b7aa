// The DXF writer of markups, read back group by group and checked by python3-ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MarkupFakes.h"
#include "foundation/VirtualFile.h"
#include "markup/model/DxfWriter.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using markuptest::Utf8;

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// What the writers append to a memory file, as (code, value) groups.
class DxfMemory {
 public:
  // The fixture owns the memory file from construction to destruction; users of file() write to it
  // and must not close it.
  DxfMemory() : file_(VFileCreateTempMemoryFile()) {}
  ~DxfMemory() { VFileClose(file_); }
  OXU_FILE* file() { return file_; }

  // The text is built from the length reported for the buffer, not up to a terminating zero.
  std::string Text() {
    uint32_t length = 0;
    const uint8_t* bytes = VFileGetBuffer(file_, &length);
    return std::string(reinterpret_cast<const char*>(bytes), length);
  }
  // A DXF file alternates a line holding a group code with a line holding its value. A line break
  // inside a value would shift all the pairs after it, and std::stoi would throw on a code line
  // that is not a number. Each call parses the whole file again.
  Groups Read() {
    Groups groups;
    std::istringstream lines(Text());
    std::string code, value;
    while (std::getline(lines, code) && std::getline(lines, value)) groups.emplace_back(std::stoi(code), value);
    return groups;
  }
  // Values come in file order across all entities, so the codes of a POLYLINE and of its VERTEX
  // entities share one list.
  std::vector<std::string> ValuesOf(int code) {
    std::vector<std::string> values;
    for (const auto& [c, v] : Read())
      if (c == code) values.push_back(v);
    return values;
  }

 private:
  OXU_FILE* file_;
};

TEST(DxfWriterTest, ColourNumbersAndLinetypes) {
  struct Row {
    DLColor color;
    int number;
  };
  // The rows fit a channel counting as lit from 125 upwards: (124, 200, 124) has only green lit
  // and gives 3, while (125, 125, 125) has all three and gives 7. Black, with none lit, shares 7
  // with white.
  for (const Row& row : {Row{{124, 200, 124}, 3}, Row{{125, 125, 125}, 7}, Row{{0, 0, 0}, 7}, Row{{255, 0, 0}, 1},
                         Row{{200, 200, 0}, 2}, Row{{0, 130, 255}, 4}, Row{{0, 0, 125}, 5}, Row{{255, 0, 255}, 6}}) {
    EXPECT_EQ(DxfColorIndex(row.color), row.number);
  }
  EXPECT_EQ(Utf8(DLString(DxfLinetypeName(0))), "CONTINUOUS");
  EXPECT_EQ(Utf8(DLString(DxfLinetypeName(1))), "PHANTOM");
  EXPECT_EQ(Utf8(DLString(DxfLinetypeName(2))), "DASHED");
  EXPECT_EQ(Utf8(DLString(DxfLinetypeName(3))), "DASHDOT");
  // A style without a linetype of its own falls back to the continuous one.
  EXPECT_EQ(Utf8(DLString(DxfLinetypeName(7))), "CONTINUOUS");
}

TEST(DxfWriterTest, ClosedPolylinesRepeatTheirFirstVertex) {
  DxfMemory dxf;
  const DLPoint points[3] = {{0, 0}, {10, 0}, {10, 5.5f}};
  DxfWritePolyline(dxf.file(), DLString(u"alice"), 3, true, points, 3, u"DASHED");
  const Groups groups = dxf.Read();
  // Three points make four VERTEX entities, because the closing one repeats the first.
  EXPECT_EQ(dxf.ValuesOf(0), (std::vector<std::string>{"POLYLINE", "VERTEX", "VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
  EXPECT_EQ(groups[4], (std::pair<int, std::string>{66, "1"}));
  EXPECT_EQ(groups[8], (std::pair<int, std::string>{70, "1"}));
  EXPECT_EQ(dxf.ValuesOf(8).front(), "Markup-alice");
  // The leading "0.0" belongs to the POLYLINE entity itself; the four values after it are the
  // vertices, the last equal to the first.
  EXPECT_EQ(dxf.ValuesOf(10), (std::vector<std::string>{"0.0", "0.00000", "10.00000", "10.00000", "0.00000"}));
  // Index 0 is again the POLYLINE's own value, so index 3 is the third vertex.
  EXPECT_EQ(dxf.ValuesOf(20)[3], "5.50000");
}

TEST(DxfWriterTest, SolidsFillQuadrilateralsTrianglesAndBands) {
  // The x of each point is its index, so an x read back tells which point was written.
  const DLPoint p[6] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  struct Row {
    int count;
    std::vector<std::string> corners;  // the x of the four corners of each SOLID
  };
  // A SOLID takes its third and fourth corners crosswise, so the outline 0 1 2 3 is written as 0 1
  // 3 2. Longer outlines are folded into bands with corners i, i+1, n-1-i and n-2-i: six points
  // give 0 1 5 4, then 1 2 4 3, then 2 3 3 2, which has no area. A triangle repeats point 0 as its
  // third corner, and a single point writes nothing.
  const Row rows[] = {
      {4, {"0.00000", "1.00000", "3.00000", "2.00000"}},
      {3, {"0.00000", "1.00000", "0.00000", "2.00000"}},
      {6, {"0.00000", "1.00000", "5.00000", "4.00000", "1.00000", "2.00000", "4.00000", "3.00000", "2.00000",
           "3.00000", "3.00000", "2.00000"}},
      {1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    DxfMemory dxf;
    DxfWriteSolid(dxf.file(), DLString(u"a"), 1, p, row.count, u"CONTINUOUS");
    std::vector<std::string> corners;
    // Group codes 10 to 13 carry the x of the four corners of a SOLID.
    for (const auto& [code, value] : dxf.Read())
      if (code == 10 || code == 11 || code == 12 || code == 13) corners.push_back(value);
    EXPECT_EQ(corners, row.corners);
  }
}

TEST(DxfWriterTest, TextsBreakAtLineFeedsAndWidth) {
  struct Row {
    const char16_t* text;
    double width;
    std::vector<std::string> lines;
  };
  // A break at the width leaves the space at the end of the line before it, and a word wider than
  // the limit stays whole. An empty line still gets a TEXT of its own, so the lines below it keep
  // their places.
  const Row rows[] = {
      {u"alpha bravo", 60, {"alpha ", "bravo"}},
      {u"alpha bravo", 100, {"alpha bravo"}},
      {u"a\nb", 1000, {"a", "b"}},
      {u"a\n\nb", 1000, {"a", "", "b"}},
      {u"x  y", 1000, {"x  y"}},
      {u"overlongword", 5, {"overlongword"}},
  };
  for (const Row& row : rows) {
    DxfMemory dxf;
    DxfWriteText(dxf.file(), DLString(u"a"), 7, DLString(row.text), 0.0, 10.0, u"CONTINUOUS", row.width, 100, 200);
    EXPECT_EQ(dxf.ValuesOf(1), row.lines) << Utf8(DLString(row.text));
    EXPECT_EQ(dxf.ValuesOf(40).front(), "10.00000");
  }
  // Turned a quarter: 90 degrees, and each line 1.5 heights further along +x.
  DxfMemory turned;
  DxfWriteText(turned.file(), DLString(u"a"), 7, DLString(u"a\nb"), std::numbers::pi / 2, 2.0, u"CONTINUOUS", 100, 0,
               0);
  EXPECT_EQ(turned.ValuesOf(50), (std::vector<std::string>{"90.00000", "90.00000"}));
  EXPECT_EQ(turned.ValuesOf(10), (std::vector<std::string>{"0.00000", "3.00000"}));
  // The values are compared as numbers, because the cosine of a rounded quarter turn need not be
  // exactly zero and a tiny negative y prints as "-0.00000".
  for (const std::string& y : turned.ValuesOf(20)) EXPECT_EQ(std::stod(y), 0.0);
}

TEST(DxfWriterTest, NamesAndTextsCannotStartGroupsOfTheirOwn) {
  DxfMemory dxf;
  // Written as it stands, this name would end its value line and begin a LINE entity. Each control
  // character becomes one space instead, hence the two spaces after "eve".
  std::u16string layer = u"eve\r\n0\nLINE";
  // In a text only the line feed breaks; the carriage return and the tab become spaces.
  std::u16string text = u"one\rtwo\tthree\nfour";
  text += std::u16string(3000, u'z');  // long values are written whole
  // The huge width rules out wrapping, so the second line is "four" and 3000 letters, 3004 in all.
  DxfWriteText(dxf.file(), DLString(layer.c_str()), 7, DLString(text.c_str()), 0, 1, u"CONTINUOUS", 1e9, 0, 0);
  EXPECT_EQ(dxf.ValuesOf(8).front(), "Markup-eve  0 LINE");
  const std::vector<std::string> lines = dxf.ValuesOf(1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "one two three");
  EXPECT_EQ(lines[1].size(), 3004u);
  EXPECT_EQ(dxf.ValuesOf(0), (std::vector<std::string>{"TEXT", "TEXT"}));
}

// A whole drawing: header with its tables, a layer table and one entity of each writer, as a
// disk file through the virtual file layer (lines end with CR LF), read by ezdxf.
TEST(DxfWriterTest, ADrawingPassesAnIndependentReaderAndAudit) {
  // Error output is merged in, so a failed import gives something other than "ok" and the test is
  // skipped rather than failed.
  if (testsupport::CommandOutput("/usr/bin/python3 -c 'import ezdxf' 2>&1 && echo ok") != "ok\n")
    GTEST_SKIP() << "python3-ezdxf is not installed";
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("markups.dxf");
  OXU_FILE* file = VFileOpen(DLString(path.c_str()).GetData(), u"wt");
  ASSERT_NE(file, nullptr);
  DxfWriteHeader(file, DLRect::FromBounds(0, 0, 612, 807.84f));
  DxfWriteLayerTable(file, {DLString(u"review - alice"), DLString(u"bob")});
  // The header and the layer table leave their section open, so the caller closes it here before
  // starting the entities, and later closes those and writes the end of the file.
  DxfGroupText(file, 0, DLString(u"ENDSEC"));
  DxfGroupText(file, 0, DLString(u"SECTION"));
  DxfGroupText(file, 2, DLString(u"ENTITIES"));
  const DLPoint outline[4] = {{10, 10}, {100, 10}, {100, 50}, {10, 50}};
  DxfWritePolyline(file, DLString(u"review - alice"), DxfColorIndex(DLColor(255, 0, 0)), true, outline, 4,
                   DxfLinetypeName(3));
  DxfWriteSolid(file, DLString(u"bob"), 5, outline, 4, DxfLinetypeName(0));
  DxfWriteText(file, DLString(u"bob"), 7, DLString(u"Approved\nwith changes"), 0.5, 12, DxfLinetypeName(2), 200, 20, 700);
  DxfGroupText(file, 0, DLString(u"ENDSEC"));
  DxfGroupText(file, 0, DLString(u"EOF"));
  // The file has to be closed before it is read back, or buffered output could still be missing.
  ASSERT_EQ(VFileClose(file), 0);

  // Binary mode keeps the carriage returns, which the next check looks for: 3 characters for the
  // code line, 7 for SECTION and 1 for the carriage return make 11.
  std::ifstream raw(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 11), "0\r\nSECTION\r");

  // The script stands in double quotes for the shell, so the dollar sign of the header variable
  // needs a backslash or the shell would expand it. Python's errors are merged into the report and
  // show up in the comparison.
  const std::string report = testsupport::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "print(doc.dxfversion, len(auditor.errors), sorted(e.dxftype() for e in doc.modelspace()),\n"
      "      sorted(layer.dxf.name for layer in doc.layers if layer.dxf.name.startswith('Markup-')),\n"
      "      doc.header['\\$EXTMAX'])\" '" + path + "' 2>&1");
  // There are two TEXT entities because the line feed splits the one text. The layer names carry
  // the "Markup-" prefix, and the extent is the upper corner given to the header.
  EXPECT_EQ(report,
            "AC1009 0 ['POLYLINE', 'SOLID', 'TEXT', 'TEXT'] ['Markup-bob', 'Markup-review - alice'] "
            "(612.0, 807.84, 0.0)\n");
}

}  // namespace
