// The rich-text language of banner texts: <b>, <i>, <u> and their closing tags, <br/>, and
// <font face=".." size=".." color=".."> ... </font>. A text parses into styled runs and the
// height of each line; anything in angle brackets that is not a tag stays in the text.
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

struct BannerRun {
  DLString face;
  float height = 0.0f;  // device units of the caller
  int style = 0;        // BannerStyle flags
  DLString text;
  DLColor color;
  bool lineBreak = false;  // ends the current line; its own text is empty
};

class ZODBannerText {
 public:
  // scale: device units per inch; pageSize: the smaller page side in device units, which bounds
  // every height to 0.006..0.11 of it.
  ZODBannerText(float height, const DLString& face, int style, const DLColor& color, float scale, float pageSize);

  void Parse(const DLString& text);
  float GetTotalHeight() const;
  void AddRun();
  // One tag, already in lower case, applied to the current run; false for text that is no tag.
  bool ApplyTag(const DLString& tag);
  void ClearRuns();

  const std::vector<BannerRun>& GetRuns() const { return runs_; }
  const std::vector<float>& GetLineHeights() const { return lineHeights_; }
  float GetDefaultHeight() const { return defaultHeight_; }

 private:
  float BoundHeight(float height) const;
  void ParseTagged(const DLString& text);
  void AddTextPiece(const DLString& piece);
  void AddLiteralRun(const DLString& text);
  void ApplyFontAttributes(DLString attributes);
  void ReplaceEntities();
  void ComputeLineHeights();
  BannerRun& CurrentRun() { return runs_.back(); }
  bool LastRunIsOpen() const;

  std::vector<BannerRun> runs_;
  std::vector<float> lineHeights_;
  DLString defaultFace_;
  float defaultHeight_;
  int defaultStyle_;
  DLColor defaultColor_;
  float scale_;
  float pageSize_;
};

}  // namespace OXU
