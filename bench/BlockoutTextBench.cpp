// A blockout dragged over a page of 5,000 characters read from a package on disk: the press
// beside the first character, the drag past the last, the release that makes the blockout and
// finds the words it covers, and the window drawn again (the blockout then undone, for the next run); against pdftotext -bbox
// finding the word boxes of the same page exported to PDF by oxu-export. Both answer how many
// words the page holds under the blockout: the counts must agree, else the benchmark fails.
// Runs alternate; each side reports its fastest and median run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "geometry/CPointList.h"
#include "hosts/render/RenderSource.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/utf16_path.h"
#include "render/ZODViewState.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

constexpr int kLines = 50;
constexpr int kLineLength = 100;  // characters, so that the page holds 5,000
constexpr int kPairs = 7;
constexpr int kBlockoutTool = 33;
constexpr int kUndo = 3;
const RECT kWindow{0, 0, 900, 1200};

std::string Run(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  return text;
}

// Words of lower-case letters, so that both sides split the lines into the same words.
std::string LineText(int line) {
  static const char* const words[] = {"ledger", "north", "wing", "survey", "mortar", "gable", "cellar", "frame"};
  std::string text;
  for (int w = 0; text.size() < kLineLength; ++w) {
    if (!text.empty()) text += ' ';
    text += words[(line + w) % 8];
  }
  return text.substr(0, kLineLength);
}

int CountWords(const std::string& text) {
  int words = 0;
  bool inWord = false;
  for (const char c : text) {
    const bool letter = c != ' ' && c != '\n' && c != '\r' && c != '\t';
    words += letter && !inWord;
    inWord = letter;
  }
  return words;
}

int Occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

bool WriteSource(const fs::path& path) {
  std::ofstream out(path);
  out << "oxt 1\npage \"Schedule\"\n"
      << "0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
      << "0x2013 chars \"Arial\"\n0x200E f32 12\n";
  for (int line = 0; line < kLines; ++line) {
    const std::string text = LineText(line);
    out << "0x1027 i32 " << text.size() << " text \"" << text << "\" f32 40 " << 1060 - 20 * line
        << " 0 u8 0 255 255 255 0 null\n";
  }
  return static_cast<bool>(out);
}

// The window pixel off a corner of a character's box, `outside` page units beyond it: above left
// (true) or below right (false).
POINT BesideCharacter(ZODRedlineDocument& markups, const ZODViewState& state, int index, bool aboveLeft) {
  constexpr float kOutside = 4.0f;
  CPointList quads;
  if (markups.ForwardToBaseDocument(quads, 0, index, index) < 1) return POINT{-1, -1};
  DLRect box(quads[0]);
  for (int i = 1; i < 4; ++i) box.AddPoint(quads[i]);
  const DLPoint corner = aboveLeft ? DLPoint(box.minX - kOutside, box.maxY + kOutside)
                                   : DLPoint(box.maxX + kOutside, box.minY - kOutside);
  const DLPoint at = state.GetPageToDevice().TransformPoint(corner);
  return POINT{static_cast<LONG>(at.x), static_cast<LONG>(at.y)};
}

// The words under the blockout the last release made; -1 when it made none.
int CoveredWords(ZODRedlineDocument& markups, ZODDocument& document) {
  ZODRedlineEvent* last = markups.GetLastUndoEvent();
  auto* blockout = last != nullptr && last->GetElementCount() == 1
                       ? dynamic_cast<CRedlineBlockoutElement*>(markups.FindElementByGuid(last->GetElementGuids()[0]))
                       : nullptr;
  if (blockout == nullptr) return -1;
  std::vector<int32_t> starts, ends;
  blockout->CollectCoveredText(starts, ends);
  std::string text;
  for (size_t i = 0; i < starts.size(); ++i) {
    DLString range;
    document.GetTextOfRange(0, range, starts[i], ends[i]);
    for (int c = 0; c < range.GetLength(); ++c) text.push_back(static_cast<char>(range.GetData()[c]));
    text.push_back(' ');
  }
  return CountWords(text);
}

}  // namespace

int main() {
  if (Run("command -v pdftotext").empty()) {
    std::printf("blockout text: pdftotext missing (poppler-utils); skipped\n");
    return 0;
  }
  char pattern[] = "/tmp/oxu-blockout-bench-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  const fs::path package = folder / "package", pdf = folder / "page.pdf";
  if (!WriteSource(folder / "page.oxt") ||
      std::system((std::string("'") + OXU_GENERATE_PATH + "' '" + (folder / "page.oxt").string() + "' '" +
                   package.string() + "' >/dev/null")
                      .c_str()) != 0 ||
      std::system((std::string("'") + OXU_EXPORT_PATH + "' '" + (package / "Index.xdl").string() + "' --pdf '" +
                   pdf.string() + "' >/dev/null")
                      .c_str()) != 0) {
    std::printf("blockout text: FAILED: the package or its PDF cannot be made\n");
    return 1;
  }
  const std::string peer = "pdftotext -bbox '" + pdf.string() + "' -";

  RenderSource source;
  std::string error;
  if (!OpenRenderSource(DLString(kernel::FromUtf8((package / "Index.xdl").string()).c_str()), 1, source, error)) {
    std::printf("blockout text: FAILED: %s\n", error.c_str());
    return 1;
  }
  CDLUIDoNothingCallback host;
  CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  app.LoadDefaultTexts();
  int status = 0;
  {
    ZODRedlineMarkupHost layer(source.GetDocument());
    ZODRedlineDocument markups;
    markups.SetOwner(&app);
    markups.SetAuthorName(u"bench");
    markups.SetPageCount(1);
    layer.AttachEditDocument(&markups);
    ZODRedlineableView view;
    ZODRedlineableController controller;
    view.SetOwner(&app);
    view.AttachDocument(source.GetDocument());
    view.AttachRedlineDocument(&layer);
    view.SetViewportIfEmpty(kWindow);
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.AttachRedlineableView(&view);
    controller.GotoPage(0);
    view.FinishAnimation();
    controller.SetMouseTool(kBlockoutTool);
    view.Draw(nullptr, kWindow);
    const POINT first = BesideCharacter(markups, view.GetViewState(), 0, true);
    DLString text;
    source.GetDocument()->GetTextOfRange(0, text, 0, kLines * (kLineLength + 2));
    int end = text.GetLength() - 1;
    while (end > 0 && (text.GetData()[end] == u'\n' || text.GetData()[end] == u'\r' || text.GetData()[end] == u' ')) --end;
    const POINT last = BesideCharacter(markups, view.GetViewState(), end, false);
      int ours = -1;
    const auto blockOut = [&] {
      controller.OnMouseMove(first.x, first.y);
      controller.OnLButtonDown(first.x, first.y);
      for (int step = 1; step <= 4; ++step)
        controller.OnMouseMove(first.x + (last.x - first.x) * step / 4, first.y + (last.y - first.y) * step / 4);
      controller.OnLButtonUp(last.x, last.y);
      view.MarkMarkupsChanged();
      view.RequestRedraw();
      view.Draw(nullptr, kWindow);
      ours = CoveredWords(markups, *source.GetDocument());
      controller.ZoomCommand(kUndo);
    };
    blockOut();
    const std::string boxes = Run(peer);
    const int theirs = Occurrences(boxes, "<word ");
    if (ours != theirs || ours < kLines) {
      std::printf("blockout text: FAILED: the blockout covers %d words, pdftotext -bbox finds %d\n", ours, theirs);
      status = 1;
    } else {
      const bench::PairedTimes t = bench::TimePairs(kPairs, blockOut, [&] { Run(peer); });
      std::printf("%-16s %s\n", "page", bench::PairHeader("text blockout", "pdftotext -bbox").c_str());
      std::printf("%-16s %s\n", "", bench::PairUnits().c_str());
      std::printf("%-16s %s   (%d words)\n", "5,000 chars", bench::PairColumns(t).c_str(), ours);
    }
    controller.DetachRedlineableView(&view);
    controller.DetachView(&view);
    view.OnRedlineDocumentClosed(&layer);
    view.DetachDocument(source.GetDocument());
  }
  app.Shutdown();
  fs::remove_all(folder);
  return status;
}
