// oxu-textdiff A B [--lines] [--width N] [--png OUT [--size WxH]] [--x11] [--report OUT.pdf]
// Compares the texts of two documents as the text compare panes do and prints the edit script,
// the difference records and the bands of the panes. A document is a package index (".xdl"), a
// page file (".dl", ".zdl"), or a plain UTF-8 text file read as one page. Positions count UTF-16
// code units from 0, ranges are inclusive; line feeds in texts are printed as \n.
//   --lines     also print every display line of both panes with its band
//   --width N   wrap the panes' lines at N pixels (Arial, 16 pixels); without it lines break at
//               line feeds only
//   --png OUT   also paint the compare panes (both texts, the align strip and the two legends)
//               into the PNG file OUT, of the size --size WxH (1000x400 without it)
//   --x11       show the compare panes in a window on the X display until it is closed; the
//               keys, the wheel and the mouse scroll and select, and every place where the
//               panes come to rest is printed ("panes at Y1 Y2, pane height H")
//   --report OUT.pdf  also write the printable compare report: the two names, the date, the
//               counts and a legend, then the first document's text with every difference in
//               its colour; written whole or not at all
// Exit status: 0 compared; 1 a document cannot be read (or the texts are too long to compare),
// or the picture, the window or the report cannot be made; 2 wrong arguments.
#include <cctype>
#include <ctime>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compare/CDifferenceGroup.h"
#include "compare/CTCUserInterface.h"
#include "compare/TextCompareReportData.h"
#include "compare/ComparisonText.h"
#include "compare/ZODTextCompareManager.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostOutput.h"
#include "hosts/textdiff/TextDiffPanes.h"
#include "hosts/textdiff/TextDiffWindow.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "raster/PicturePng.h"
#include "raster/RasterImageDC.h"

namespace {

constexpr const char* kProgram = "oxu-textdiff";
constexpr int kLineHeight = 16;
constexpr int kContextLines = 2;
constexpr int kLargestPicture = 8192;
constexpr const char* kUsage =
    "usage: oxu-textdiff A B [--lines] [--width N] [--png OUT [--size WxH]] [--x11] [--report OUT.pdf]\n"
    "exit status: 0 compared, 1 a document cannot be read or the picture, window or report cannot be"
    " made, 2 usage\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

OXU::DLString FromUtf8(const std::string& text) {
  OXU::DLString out;
  out.AppendMultiByte(text.data(), static_cast<int>(text.size()), OXU::DLString::EncUTF8);
  return out;
}


// "WxH", each side 1 to the largest picture side.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return kernel::ParseBoundedNumber(text.substr(0, x).c_str(), 1, kLargestPicture, width) &&
         kernel::ParseBoundedNumber(text.substr(x + 1).c_str(), 1, kLargestPicture, height);
}

// The panes of the comparison painted at the size into the PNG file; false after saying why.
bool WritePanesPicture(OXU::CTCUserInterface& panes, const std::string& output, int width, int height) {
  hostio::OutputFile out(output);
  if (!out.IsReady()) {
    kernel::Refuse(kProgram, output, out.Problem());
    return false;
  }
  OXU::CColorRasterImageDC picture;
  if (!picture.Create(width, height) || !picture.GetMemoryDC()) {
    kernel::Refuse(kProgram, output, "cannot be made at this size");
    return false;
  }
  picture.Fill(RGB(255, 255, 255));
  panes.SetSmoothScroll(false);
  textdiff::PaintPanes(panes, picture.GetMemoryDC(), textdiff::LayOutPanes(width, height));
  const OXU::DLString name = FromUtf8(out.Path());
  if (!OXU::SavePicturePngFile(name.GetData(), picture) || !out.Commit()) {
    kernel::Refuse(kProgram, output, out.Problem().empty() ? "cannot be written" : out.Problem());
    return false;
  }
  return true;
}

// The local date and time as the report's heading shows it.
OXU::DLString Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[128] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%c", &local);
  return FromUtf8(text);
}

// The printable report of the comparison as the PDF file; false after saying why.
bool WriteReport(OXU::ZODTextCompareManager& manager, const std::string& first, const std::string& second,
                 const std::string& output) {
  hostio::OutputFile out(output);
  if (!out.IsReady()) {
    kernel::Refuse(kProgram, output, out.Problem());
    return false;
  }
  OXU::CDLUIDoNothingCallback callback;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&callback, false);
  OXU::TextCompareReportData data;
  data.application = &app;
  data.SetExportDefaults(FromUtf8(out.Path()), Now());
  data.firstDocumentName = FromUtf8(first);
  data.secondDocumentName = FromUtf8(second);
  if (!manager.CreateReport(data) || !out.Commit()) {
    kernel::Refuse(kProgram, output, out.Problem().empty() ? "the report cannot be written" : out.Problem());
    PrintHostWarnings(kProgram);
    return false;
  }
  return true;
}

// The panes in a window on the X display until it is closed; false after saying why.
bool ShowOnDisplay(OXU::ZODTextCompareManager& manager, const std::string& first, const std::string& second) {
  std::string error;
  auto presenter = oxu::win::x11::X11Presenter::Open(&error);
  if (!presenter) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return false;
  }
  oxu::win::UsePresenter(std::move(presenter));
  const OXU::DLString title = FromUtf8(std::string(kProgram) + ": " + first + " " + second);
  textdiff::TextDiffWindow window(manager, title.GetData(), 1000, 500);
  if (!window.GetWindow()) {
    std::fprintf(stderr, "%s: the window could not be made (error %u)\n", kProgram, static_cast<unsigned>(GetLastError()));
    return false;
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool HasExtension(const std::string& path, const char* extension) {
  const std::string ext = extension;
  if (path.size() < ext.size()) return false;
  for (size_t i = 0; i < ext.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - ext.size() + i])) != ext[i]) return false;
  return true;
}

// One of the two documents, opened; null (after saying why) when it cannot be.
struct Document {
  OXU::ZODElaborateDocument display;
  std::unique_ptr<OXU::ComparePageSource> pages;
};

std::unique_ptr<Document> Open(const std::string& path) {
  if (!kernel::CheckInput(kProgram, path)) return nullptr;
  auto document = std::make_unique<Document>();
  if (HasExtension(path, ".xdl") || HasExtension(path, ".dl") || HasExtension(path, ".zdl")) {
    if (!document->display.OpenSourceFile(FromUtf8(path), u"")) {
      kernel::Refuse(kProgram, path, hostio::DamagedOrRefused(HasExtension(path, ".xdl") ? "a package index" : "a page file"));
      PrintHostWarnings(kProgram);
      return nullptr;
    }
    document->pages = std::make_unique<OXU::DocumentPageSource>(&document->display);
    return document;
  }
  if (!kernel::HasTextHead(path)) {
    kernel::Refuse(kProgram, path, "is not a text file, a package index or a page file");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    kernel::Refuse(kProgram, path, "cannot be read");
    return nullptr;
  }
  OXU::DLString text = FromUtf8(bytes);
  const std::u16string page(text.GetData(), static_cast<size_t>(text.GetLength()));
  document->pages = std::make_unique<OXU::TextPageSource>(std::initializer_list<OXU::TextPageSource::Page>{{page, {}}});
  return document;
}

const char* KindName(OXU::DifferenceKind kind) {
  static const char* const kNames[] = {"added", "deleted", "changed", "unchanged"};
  return kNames[static_cast<int>(kind)];
}

void PrintRecords(const OXU::TextDifferenceList& records) {
  std::printf("records %zu\n", records.size());
  for (const OXU::TextDifference& r : records) {
    std::printf("%s", KindName(r.kind));
    if (r.kind == OXU::DifferenceKind::kAdded) std::printf(" anchor %d", r.anchor1);
    else std::printf(" %d-%d", r.first1, r.last1);
    if (r.kind == OXU::DifferenceKind::kDeleted) std::printf(" anchor %d", r.anchor2);
    else std::printf(" %d-%d", r.first2, r.last2);
    std::printf("\n");
  }
}

void PrintBands(const std::vector<OXU::CDifferenceGroup>& bands) {
  std::printf("bands %zu\n", bands.size());
  for (const OXU::CDifferenceGroup& band : bands) {
    const int lines1 = static_cast<int>(band.lines1.size()), lines2 = static_cast<int>(band.lines2.size());
    if (band.differenceBand)
      std::printf("difference %d", band.differenceNumber);
    else
      std::printf("unchanged");
    std::printf(" lines %d-%d %d-%d", band.firstLine1, band.firstLine1 + lines1 - 1, band.firstLine2,
                band.firstLine2 + lines2 - 1);
    if (band.differenceBand) std::printf(" kinds %d", band.kindMask);
    if (band.foldable) std::printf(" foldable hides %d %d", band.hidden1, band.hidden2);
    std::printf("\n");
  }
}

void PrintLines(int pane, const OXU::TextCompareLines& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const OXU::TextCompareLine& line = *lines[i];
    std::printf("pane %d line %zu band %d: \"%s\"\n", pane, i, line.group,
                OXU::EscapedUtf8(std::u16string_view(line.text, static_cast<size_t>(line.count))).c_str());
  }
}

int Run(int argc, char** argv) {
  std::vector<std::string> files;
  bool printLines = false;
  int width = 0;
  std::string picture;
  std::string report;
  bool onDisplay = false;
  int pictureWidth = 1000, pictureHeight = 400;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lines") {
      printLines = true;
    } else if (arg == "--x11") {
      onDisplay = true;
    } else if (arg == "--png") {
      if (++i >= argc) return Usage();
      picture = argv[i];
    } else if (arg == "--report") {
      if (++i >= argc) return Usage();
      report = argv[i];
    } else if (arg == "--size") {
      if (++i >= argc || !ParseSize(argv[i], pictureWidth, pictureHeight)) return Usage();
    } else if (arg == "--width") {
      if (++i >= argc || !kernel::ParseBoundedNumber(argv[i], 1, 1 << 20, width)) return Usage();
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage();
  std::unique_ptr<Document> first = Open(files[0]);
  if (!first) return 1;
  std::unique_ptr<Document> second = Open(files[1]);
  if (!second) return 1;

  OXU::ZODTextCompareManager manager;
  if (manager.CompareSources(*first->pages, *second->pages, nullptr) != 0) {
    std::fprintf(stderr, "%s: %s, %s: the texts cannot be compared\n", kProgram, files[0].c_str(), files[1].c_str());
    PrintHostWarnings(kProgram);
    return 1;
  }
  PrintHostWarnings(kProgram);
  const OXU::ComparisonText& text1 = manager.GetFirstText();
  const OXU::ComparisonText& text2 = manager.GetSecondText();

  std::printf("script\n");
  for (const OXU::TextDiff& d : manager.GetScript()) std::printf("%s\n", OXU::Describe(d).c_str());
  OXU::TextDifferenceList records = manager.GetDifferences();
  PrintRecords(records);

  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW font{};
  font.lfHeight = -kLineHeight;
  font.lfWeight = 400;
  const std::u16string face = u"Arial";
  face.copy(font.lfFaceName, face.size());
  HFONT handle = CreateFontIndirectW(&font);
  HGDIOBJ previous = SelectObject(dc, handle);
  const std::vector<int32_t> widths1 = OXU::MeasureCharacterWidths(dc, text1.text.data(), static_cast<int32_t>(text1.text.size()));
  const std::vector<int32_t> widths2 = OXU::MeasureCharacterWidths(dc, text2.text.data(), static_cast<int32_t>(text2.text.size()));
  SelectObject(dc, previous);
  DeleteObject(handle);
  DeleteDC(dc);

  OXU::TextCompareLines lines1, lines2;
  const bool wrap = width > 0;
  const int32_t maxWidth = wrap ? width : INT_MAX;
  OXU::WrapCompareText(lines1, text1.text.data(), static_cast<int32_t>(text1.text.size()), text1.pageLengths,
                       widths1.data(), maxWidth, wrap);
  OXU::WrapCompareText(lines2, text2.text.data(), static_cast<int32_t>(text2.text.size()), text2.pageLengths,
                       widths2.data(), maxWidth, wrap);
  const std::vector<OXU::CDifferenceGroup> bands = OXU::BuildDifferenceGroups(
      lines1, lines2, records, kContextLines, manager.GetHideUnchanged(), kLineHeight, u" lines of matching text are hidden");
  PrintBands(bands);
  if (printLines) {
    PrintLines(1, lines1);
    PrintLines(2, lines2);
  }
  if (!picture.empty() && manager.GetUserInterface() &&
      !WritePanesPicture(*manager.GetUserInterface(), picture, pictureWidth, pictureHeight))
    return 1;
  if (!report.empty() && !WriteReport(manager, files[0], files[1], report)) return 1;
  if (onDisplay && !ShowOnDisplay(manager, files[0], files[1])) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
