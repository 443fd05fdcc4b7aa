/*
 * Sets up documents, markups and a private temporary folder for export tests, and runs command
 * line tools to read back what an export produced. Pages are added first, because the markup file
 * is generated from the pages the document has at that moment and then loaded into the edit layer.
 * `SetUp` ties the layer to the application object and the markup object, and `TearDown` undoes
 * the latter and deletes the folder. The free functions return a tool's text output for tests to
 * search.
 */
#include "export/ExportFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "displaylist/document/ZODPage.h"
#include "platform/kernel/utf16_path.h"

namespace exporttest {

using namespace OXU;

namespace {

// A page 8.5 inches wide becomes 850 units, and its header is given the inverse, 0.01, as the
// scale.
constexpr float kUnitsPerInch = 100.0f;

std::string Number(float value) {
  std::ostringstream text;
  // The stream's default format keeps six significant digits: 850.5 stays as it is, while 1234567
  // would turn into 1.23457e+06.
  text << value;
  return text.str();
}

}  // namespace

void ExportTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "oxu-export-test-XXXXXX").string();
  // `mkdtemp` creates the folder and overwrites the six X characters in place, so it needs the
  // string's own writable buffer, and the name is taken from it only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder = pattern;
  app.Attach(&host, false);
  app.LoadDefaultTexts();
  layer.SetOwner(&app);
  layer.SetAuthorName(u"tester");
  markups.AttachEditDocument(&layer);
}

void ExportTest::TearDown() {
  // The layer is detached while both objects still exist, before the fixture's members are
  // destroyed.
  markups.DetachRedlineDocument(&layer);
  std::filesystem::remove_all(folder);
}

OXU::DLString ExportTest::WidePath(const std::string& name) const {
  return DLString(kernel::FromUtf8(Path(name)).c_str());
}

void ExportTest::AddPage(float widthInches, float heightInches,
                         const std::function<void(PageRecordWriter&)>& draw) {
  // The count before the new page is created is also the index of that page.
  const int index = document.GetPageCount();
  ASSERT_EQ(document.CreatePage(DLString(), DLString(), index), 0);
  PageRecordWriter writer(*document.GetPage(index));
  writer.Header(widthInches * kUnitsPerInch, heightInches * kUnitsPerInch, 1.0f / kUnitsPerInch);
  // An empty function is allowed and leaves a page with just its header.
  if (draw) draw(writer);
  writer.End();
  // The edit layer keeps its own page count, which has to follow the document's as pages are
  // added.
  layer.SetPageCount(document.GetPageCount());
}

void ExportTest::AddTextPage(float widthInches, float heightInches, const std::vector<std::u16string>& lines) {
  AddPage(widthInches, heightInches, [&](PageRecordWriter& writer) {
    writer.TextFont(u"Liberation Sans", 30.0f, DLColor(0, 0, 0));
    // The first line sits 100 units below the top edge and each further one 60 lower. On an 11
    // inch page that gives 1000, 940, 880 and so on; nothing stops at the bottom edge, and the
    // seventeenth line, at 40, is the last above zero.
    float y = heightInches * kUnitsPerInch - 100.0f;
    for (const std::u16string& line : lines) {
      writer.Text(line.c_str(), DLPoint(50.0f, y), 0.0f);
      y -= 60.0f;
    }
  });
}

// Reasons, colours and notes are put into the XML unchanged, so callers must pass text that needs
// no escaping.
void ExportTest::ReadMarkups(const std::vector<Blockout>& blockouts, const std::vector<std::string>& notes) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" majorversion=\"2\" minorversion=\"9\" "
         "revision=\"0\"><PageList>";
  for (int page = 0; page < document.GetPageCount(); ++page) {
    const DLRect extents = document.GetPage(page)->GetExtents();
    xml << "<Page index=\"" << page << "\" left=\"0\" bottom=\"0\" right=\"" << Number(extents.maxX) << "\" top=\""
        << Number(extents.maxY) << "\"><AuthorList><Author name=\"tester\">";
    // Identifiers start again at zero on every page and are shared by blockouts and notes, so two
    // marks on one page do not get the same number.
    int id = 0;
    for (const Blockout& b : blockouts) {
      if (b.page != page) continue;
      xml << "<Blockout id=\"" << id++ << "\" creationtime=\"1700000000\" time=\"1700000000\" blockoutcolor=\"" << b.colour << "\" "
          << "blockoutedge=\"true\" hyperlink=\"\" comment=\"" << b.reason << "\"><PointList pointcount=\"4\">";
      // The corners run round the rectangle from the lower left by way of the upper left to the
      // lower right, which keeps its sides from crossing.
      const float xs[4] = {b.left, b.left, b.right, b.right}, ys[4] = {b.bottom, b.top, b.top, b.bottom};
      for (int i = 0; i < 4; ++i) xml << "<Point><x>" << Number(xs[i]) << "</x><y>" << Number(ys[i]) << "</y></Point>";
      xml << "</PointList></Blockout>";
    }
    // All notes go on the first page, each with the same fixed outline: a closed square from 100
    // to 150 and a sixth point at its centre.
    if (page == 0) {
      for (const std::string& note : notes) {
        xml << "<Changemark id=\"" << id++ << "\" creationtime=\"1700000000\" time=\"1700000100\" color=\"255|0|0\" "
            << "hyperlink=\"\" comment=\"" << note << "\"><PointList pointcount=\"6\">"
            << "<Point><x>100</x><y>100</y></Point><Point><x>150</x><y>100</y></Point><Point><x>150</x><y>150</y></Point>"
            << "<Point><x>100</x><y>150</y></Point><Point><x>100</x><y>100</y></Point><Point><x>125</x><y>125</y></Point>"
            << "</PointList><Title>" << note << "</Title><Comment>" << note << " comment</Comment></Changemark>";
      }
    }
    xml << "</Author></AuthorList></Page>";
  }
  xml << "</PageList></OXUMarkupDocument>\n";
  const std::string path = Path("markups.xml");
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the layer opens it.
  std::ofstream(path) << xml.str();
  ASSERT_TRUE(layer.OpenXmlFile(DLString(kernel::FromUtf8(path).c_str()), false));
}

// Returns just what the command prints on standard output. Error text is discarded and the exit
// status ignored, so a tool that fails looks the same as one that prints nothing.
std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

bool HasTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The quotes hold a path with spaces together, so the path itself must not contain a single quote.
std::string TiffInfo(const std::string& path) { return CommandOutput("tiffinfo -D '" + path + "'"); }

// Gives one value for each line that has the field, in the order of the output, so a file with
// several images yields a list.
std::vector<std::string> TiffField(const std::string& info, const std::string& field) {
  std::vector<std::string> values;
  std::istringstream lines(info);
  std::string line;
  const std::string key = field + ": ";
  while (std::getline(lines, line)) {
    const size_t at = line.find(key);
    if (at == std::string::npos) continue;
    std::string value = line.substr(at + key.size());
    // "Image Width: 10 Image Length: 20" holds two fields on one line.
    values.push_back(value.substr(0, value.find(" Image Length")));
  }
  return values;
}

std::string OcrText(const std::string& tiff) {
  // One thread: the tests run side by side, and tesseract's threads only wait on each other then.
  std::string text = CommandOutput("OMP_THREAD_LIMIT=1 tesseract '" + tiff + "' stdout");
  // Lower case spares the tests from depending on capitals the recognition gets wrong. The
  // parameter is unsigned because `tolower` is not defined for negative values, which plain
  // characters above 127 can have.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace exporttest
