// Where the reason report goes: plain text (the extra-pages text file), or report pages of an
// export drawn through the export renderer.
#pragma once

#include "export/ReasonReportBuilder.h"

namespace OXU {

class IExportQIV;
class ZODRenderer;

// Lines end in CR LF; rules are 74 hyphens; footers never reach the text.
class TextOutput_ReasonReport_Callback final : public ReasonReport_Callback {
 public:
  explicit TextOutput_ReasonReport_Callback(DLString& target) : target_(target) {}
  void BeginPage(float, float, float, const DLString&, float) override {}
  void EndPage(float, float, float, const DLString&, float) override {}
  void DrawText(float lineHeight, float x, float y, const ReportLine& line, bool footer) override;
  void DrawLine(const DLPoint& from, const DLPoint& to) override;

 private:
  DLString& target_;
};

// Every report page is an export page of the report sheet at the callback's resolution; text
// and rules are drawn in black with y running down the page.
class ZODBaseExporter_ReasonReport_Callback final : public ReasonReport_Callback {
 public:
  ZODBaseExporter_ReasonReport_Callback(IExportQIV& target, ZODRenderer& renderer)
      : target_(target), renderer_(renderer) {}
  void BeginPage(float width, float height, float resolution, const DLString& face, float lineHeight) override;
  void EndPage(float, float, float, const DLString&, float) override;
  void DrawText(float lineHeight, float x, float y, const ReportLine& line, bool footer) override;
  void DrawLine(const DLPoint& from, const DLPoint& to) override;

 private:
  IExportQIV& target_;
  ZODRenderer& renderer_;
};

// Report page drawing shared by the reports: the face at a height in black, text with its
// baseline at (x, y) from the page's top left.
void SetReportFont(ZODRenderer& renderer, const DLString& face, float height);
void DrawReportText(ZODRenderer& renderer, float height, float x, float y, const DLString& text);
// The pen of report rules: mitred joins, round caps, solid, black, thinnest.
void SetReportPen(ZODRenderer& renderer);

}  // namespace OXU
