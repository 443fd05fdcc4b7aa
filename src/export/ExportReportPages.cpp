// The report pages an export appends after its last document page (the redaction reason report
// and the changemark notes), and the reason report as the extra-pages text file.
#include <cfloat>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "displaylist/elements/CDLUICallback.h"
#include "export/IExportController.h"
#include "export/IExportQIV.h"
#include "export/ReasonReportBuilder.h"
#include "export/ReasonReportCallbacks.h"
#include "export/ZODBaseExporter.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include <iterator>
#include "render/ChangemarkPrintReport.h"
#include "render/ZODRenderer.h"

namespace OXU {
namespace {

// The sizes of a notes page at r units per inch.
struct NotesPageMetrics {
  NotesPageMetrics(float sheetWidth, float sheetHeight, float r)
      : width(sheetWidth * r),
        height(sheetHeight * r),
        line(r / 6),
        step(static_cast<int>(line)),
        small(r / 9),
        margin(width / 78.5f),
        left(static_cast<int>(width / 78.5f)),
        indent(static_cast<int>(width * 0.1f + left)),
        titleTop(static_cast<int>(2 * line)),
        firstLine(static_cast<int>(5 * line)),
        bottom(static_cast<int>(height - 2 * line)) {}
  // Members are initialised in the order declared here, not in that of the initialiser list:
  // width, height and line must stay ahead of the sizes computed from them, and left ahead of
  // indent.
  float width, height, line;
  int step;
  float small, margin;
  int left, indent, titleTop, firstLine, bottom;
};

}  // namespace

DLString ZODBaseExporter::ReportFace() {
  CRedlineableDisplayListApp* app = GetApp();
  return app != nullptr ? DLString(app->GetText(6)) : DLString(u"Arial");
}

void ZODBaseExporter::DrawReportPages(ZODRenderer& renderer, IExportQIV& target, int kind, float resolution) {
  if (kind == 0) {
    DrawNotesReport(renderer, target, resolution);
    return;
  }
  // Without a markup side or an application the report is skipped and no page is begun.
  if (controller_ == nullptr || controller_->GetMarkupSide() == nullptr || GetApp() == nullptr) return;
  ZODBaseExporter_ReasonReport_Callback callback(target, renderer);
  const float width = reportWidth_ * resolution, height = reportHeight_ * resolution;
  const float margin = width / 78.5f;
  reasonReport_->Render(callback, resolution, ReportFace(), resolution / 6, margin, width - margin, margin,
                        height - margin, width, height);
}

void ZODBaseExporter::WriteReasonReportText() {
  if (controller_ == nullptr || controller_->GetMarkupSide() == nullptr || GetApp() == nullptr) return;
  DLString text;
  TextOutput_ReasonReport_Callback callback(text);
  // Text has no page size, so zero margins and FLT_MAX edges leave the layout practically no right
  // or bottom edge to reach.
  reasonReport_->Render(callback, 1.0f, DLString(), 1.0f, 0.0f, FLT_MAX, 0.0f, FLT_MAX, FLT_MAX, FLT_MAX);
  text.WriteToFile(extraPagesTextFile_.GetData(), false);
}

void ZODBaseExporter::DrawNotesReport(ZODRenderer& renderer, IExportQIV& target, float resolution) {
  CRedlineableDisplayListApp* app = GetApp();
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes = renderer.GetChangemarkReports();
  // A missing list gives no page at all, whereas an empty list gets one page below with a line of
  // text in place of the notes.
  if (app == nullptr || notes == nullptr) return;
  const NotesPageMetrics m(reportWidth_, reportHeight_, resolution);
  const DLString face = ReportFace();
  const DLString pageLabel(app->GetText(25));

  int pageNumber = 1;
  const auto beginPage = [&] {
    // This comes before any drawing, since a target may bind the renderer to a fresh page here;
    // the font is therefore set again on each page.
    target.BeginPageEx(reportWidth_, reportHeight_, pageLabel, static_cast<int>(resolution));
    renderer.SetTextStrokeEmbedded(false);
    SetReportFont(renderer, face, m.small);
    char16_t date[256] = {};
    if (CDLUICallback* callback = app->GetUICallback())
      callback->FormatTime(static_cast<int64_t>(std::time(nullptr)), date, 256, true);
    DrawReportText(renderer, m.small, m.margin, 1.5f * m.small, DLString(date));
    DLString footer(app->GetText(1));
    footer += pageNumber;
    DrawReportText(renderer, m.small, m.width * 0.5f, m.height - m.small, footer);
    // Date and footer used the small font, so the body size is restored for what follows.
    SetReportFont(renderer, face, m.line);
  };
  const auto endPage = [&] {
    target.ReleasePageRenderer();
    target.EndPage();
  };

  beginPage();
  DLString title = changemarkReportName_;
  title += app->GetText(2);
  app->FormatNoteCount(static_cast<int32_t>(notes->size()), title);
  DrawReportText(renderer, m.line, static_cast<float>(m.left), static_cast<float>(m.titleTop) + m.line, title);
  SetReportPen(renderer);
  // The title sits at titleTop plus one line and the rule half a line lower: 150 and 175 at 300
  // units per inch.
  const float rule = static_cast<float>(m.titleTop) + 1.5f * m.line;
  const DLPoint from(static_cast<float>(m.left), rule), to(m.width - static_cast<float>(m.left), rule);
  renderer.DrawLineSegment(&from, &to, nullptr);

  int y = m.firstLine;
  if (notes->empty()) {
    DrawReportText(renderer, m.line, static_cast<float>(m.indent), static_cast<float>(m.firstLine),
                   DLString(app->GetText(19)));
    endPage();
    return;
  }
  const auto newPage = [&] {
    endPage();
    // Raised before the new page begins, because beginPage prints the number in the footer.
    ++pageNumber;
    beginPage();
    y = m.firstLine;
  };
  for (size_t n = 0; n < notes->size(); ++n) {
    CChangemarkPrintReport* note = (*notes)[n].get();
    if (note == nullptr) continue;
    ReportLines& lines = note->BuildLines(m.line, m.width, nullptr);
    // The iterator and the count of lines left live outside the page loop, so a note that fills a
    // page goes on with its next line on the following one.
    auto line = lines.begin();
    int left = static_cast<int>(lines.size());
    while (true) {
      for (; left > 0 && y < m.bottom; --left, ++line, y += m.step) {
        // An empty line draws nothing, but continue still runs the loop's step, so it leaves a gap
        // of one line.
        if (line->text.GetLength() == 0 || line->text.GetAt(0) == u'\0') continue;
        renderer.SetTextWeight(line->bold ? 2.0f : 1.0f);
        DrawReportText(renderer, static_cast<float>(m.step), static_cast<float>(line->small ? m.indent : m.left),
                       static_cast<float>(y), line->text);
      }
      // Two empty lines at the bottom are not worth a page of their own.
      if (left == 2 && line->text.GetLength() == 0 && std::next(line)->text.GetLength() == 0) left = 0;
      if (left < 1) break;
      newPage();
    }
    renderer.SetTextWeight(1.0f);
    // Avoids starting a note at the very bottom. At 300 units per inch on 11 inches the limit is
    // 3100: from 3100 two more lines fit and the next note follows, from 3150 it gets a new page.
    // After the last entry no page is added.
    if (static_cast<float>(y) > m.height - 4 * m.line && n + 1 < notes->size()) newPage();
  }
  endPage();
}

}  // namespace OXU
