/*
 * Sends the reason report either into a growing string or onto pages of an export, through the
 * same callback calls. For an export, BeginPage has to run before any drawing: it opens the page
 * and sets the font and pen that DrawText and DrawLine then use without setting them again. The
 * string has no pages, so it takes just the text and the rules, in call order.
 */
#include "export/ReasonReportCallbacks.h"

#include "export/IExportQIV.h"
#include "render/ZODBannerText.h"
#include "render/ZODRenderer.h"

namespace OXU {

void TextOutput_ReasonReport_Callback::DrawText(float, float, float, const ReportLine& line, bool footer) {
  if (footer) return;
  target_ += line.text;
  target_ += u"\r\n";
}

void TextOutput_ReasonReport_Callback::DrawLine(const DLPoint&, const DLPoint&) {
  // Both end points are ignored, so a rule has the same length whatever its place on the page.
  target_ += u"--------------------------------------------------------------------------\r\n";
}

void SetReportFont(ZODRenderer& renderer, const DLString& face, float height) {
  BannerRun run;
  run.face = face;
  const DLColor black(0, 0, 0);
  renderer.SetBannerFont(&run, height, &black, 0, 0.0f);
}

void DrawReportText(ZODRenderer& renderer, float height, float x, float y, const DLString& text) {
  // Line breaks alone (the gap between sections) leave nothing on a page.
  bool visible = false;
  // Stops at the first character that is neither CR nor LF; a space counts as visible, an empty
  // string does not.
  for (int i = 0; i < text.GetLength() && !visible; ++i) visible = text.GetAt(i) != u'\r' && text.GetAt(i) != u'\n';
  if (!visible) return;
  renderer.SetBannerYFlip(true);
  renderer.DrawBannerTextLine(height, x, y, &text);
}

void SetReportPen(ZODRenderer& renderer) {
  const DLColor black(0, 0, 0);
  renderer.SetJoinStyle(0);
  renderer.SetEndcapStyleStart(1);
  renderer.SetEndcapStyleEnd(1);
  renderer.SetPenColor(&black);
  renderer.SetLinestyleIndex(-1);
  renderer.SetPenWidth(0.0f);
}

void ZODBaseExporter_ReasonReport_Callback::BeginPage(float width, float height, float resolution,
                                                      const DLString& face, float lineHeight) {
  // The size is divided by the resolution: a width of 2550 at 300 is passed as 8.5.
  target_.BeginPageEx(width / resolution, height / resolution, DLString(), static_cast<int>(resolution));
  SetReportFont(renderer_, face, lineHeight);
  SetReportPen(renderer_);
}

void ZODBaseExporter_ReasonReport_Callback::EndPage(float, float, float, const DLString&, float) {
  target_.ReleasePageRenderer();
  target_.EndPage();
}

void ZODBaseExporter_ReasonReport_Callback::DrawText(float lineHeight, float x, float y, const ReportLine& line,
                                                     bool) {
  // The footer flag is dropped because pages, unlike the text output, do show footers.
  DrawReportText(renderer_, lineHeight, x, y, line.text);
}

void ZODBaseExporter_ReasonReport_Callback::DrawLine(const DLPoint& from, const DLPoint& to) {
  renderer_.DrawLineSegment(&from, &to, nullptr);
}

}  // namespace OXU
