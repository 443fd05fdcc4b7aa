// The blockout: a redaction area. Its point list holds outline quadrilaterals followed by
// peek-through quadrilaterals (the last PeekThroughPointCount points); it records the ranges
// of page text it covers. A blockout draws no line: its line width stays 0.
#pragma once

#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineBlockoutElement : public CRedlineElement {
 public:
  CRedlineBlockoutElement() : CRedlineElement(kRedlineBlockout, u"Blockout") {
    closed_ = true;
    properties_.LineWidth = 0.0f;
  }

  // Clears the peek-throughs and covered ranges, then the base reset.
  void Reset() override;
  void SetLineWidth(float /*value*/) override {}
  // Copies the set and keeps the line width 0.
  void SetProperties(const CRedlineElementProperties& properties) override;
  bool IsDrawnAsMarkup() const override { return false; }
  bool IsHideArea() const override { return true; }
  // A blockout whose outline peek-throughs cover completely is not written.
  bool IsHidden() const override { return IsDeleted() || !visible_; }
  bool IsCopyable() const override { return false; }
  bool CollectColors(RedlineColorSet& colors) const override;
  // Each reason (the comment) counted once per blockout.
  void CollectReasons(std::map<DLString, int>& reasons) const override;
  // The ranges recorded when the outline was made, not a new search of the page.
  void CollectCoveredText(std::vector<int32_t>& starts, std::vector<int32_t>& ends) override;

  bool IsVisible() const { return visible_; }
  int32_t GetPeekThroughPointCount() const { return peekThroughPointCount_; }

 protected:
  std::vector<int32_t> coveredStarts_;
  std::vector<int32_t> coveredEnds_;
  int32_t peekThroughPointCount_ = 0;
  bool visible_ = true;
};

}  // namespace OXU
