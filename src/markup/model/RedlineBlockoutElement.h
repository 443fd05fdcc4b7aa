// The blockout: a redaction area. Its point list holds outline quadrilaterals followed by
// peek-through quadrilaterals (the last PeekThroughPointCount points), four points each; only
// whole groups of four count. It records the ranges of page text it covers (under the outline,
// outside every peek-through). While a document is reviewed it is a proposal drawn over the
// page; applying it removes what it covers from the page's text and display list. A blockout
// draws no line: its line width stays 0.
#pragma once

#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineBlockoutElement : public CRedlineElement {
 public:
  CRedlineBlockoutElement() : CRedlineElement(kRedlineBlockout, u"Blockout") {
    closed_ = true;
    properties_.Edit().LineWidth = 0.0f;
  }

  // Clears the peek-throughs, covered ranges and applied state, then the base reset.
  void Reset() override;
  // The world bounds of the outline points only.
  void ComputeOrderBounds(DLRect& bounds) override;
  void SetLineWidth(float /*value*/) override {}
  // Copies the set and keeps the line width 0.
  void SetProperties(const CRedlineElementProperties& properties) override;
  bool IsDrawnAsMarkup() const override { return false; }
  bool IsHideArea() const override { return true; }
  // A blockout whose peek-throughs cover its outline completely is neither drawn nor written.
  bool IsHidden() const override { return IsDeleted() || !visible_; }
  std::unique_ptr<CRedlineElement> Clone() const override;
  void RemoveConsecutiveDuplicatePoints(bool doIt) override;
  // Geometry changes find the covered text and the visible area again.
  void Move(float dx, float dy) override;
  void Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) override;
  void Rotate(const DLPoint& centre, float radians) override;
  void SetElementToWorldMatrix(const DLMatrix& matrix) override;
  // The outline is final once made: its points do not move one by one.
  void MovePoint(const DLPoint& /*world*/, int /*index*/) override {}
  bool CanEditPoints() const override { return false; }
  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;
  // Highlights the covered text of a proposal; pushes no matrix (the points are drawn in world
  // coordinates).
  void BeginRender(ZODRenderer& renderer) override;
  void Draw(ZODRenderer* renderer, float scale) override;
  void EndRender(ZODRenderer& /*renderer*/) override { faded_ = false; }
  // Burns the blockout into the page: its covered text leaves the page's text, its area the
  // page's display list. Logs how many characters went, never the text. False, the blockout
  // left a proposal, when not everything it covers could be removed.
  bool ApplyRedaction(int pageIndex) override;
  // Finds the covered text again, then the visible area.
  void UpdatePeekThrough() override;
  bool IsCopyable() const override { return false; }
  bool CollectColors(RedlineColorSet& colors) const override;
  // Each reason (the comment) counted once per blockout.
  void CollectReasons(std::map<DLString, int>& reasons) const override;
  // A blockout's comment is its reason, which the output shows on purpose (the reason report
  // lists it): it carries no text of the page.
  bool RewriteTexts(const MarkupTextRewrite& /*rewrite*/) override { return false; }
  // The ranges recorded when the outline was made, not a new search of the page; found under
  // the area the first time when none were recorded (a blockout read from a file).
  void CollectCoveredText(std::vector<int32_t>& starts, std::vector<int32_t>& ends) override;

  // Records a range of page text (first..last) that the blockout was made to cover, as a search
  // redaction knows it from its hit; the covered text is then known without a new search.
  void AddCoveredRange(int32_t first, int32_t last) {
    coveredStarts_.push_back(first);
    coveredEnds_.push_back(last);
    coveredTextKnown_ = true;
  }
  // Peek-throughs are world quadrilaterals.
  void AddPeekThrough(const DLPoint corners[4]);
  // Nothing when no peek-through exists or the outline would lose points.
  void RemoveLastPeekThrough();
  // Whether the world bounds of the points overlap the rectangle (touching does not count).
  bool IntersectsRect(const DLRect& world) const;
  // Finds whether any of the outline is outside the peek-throughs; the largest free rectangle
  // for the reason label is found again when next asked for.
  void UpdateLabelArea();
  // Logged as "RedlineElement_SetLogNote".
  void SetLogNote(const char16_t* note);

  bool IsVisible() const { return visible_; }
  bool IsApplied() const { return applied_; }
  // The page under the blockout is read unburnt again: it is a proposal that finds what it
  // covers afresh.
  void ForgetApplied() {
    applied_ = false;
    coveredTextKnown_ = false;
  }
  int32_t GetPeekThroughPointCount() const { return peekThroughPointCount_; }
  // Outline points: the whole quadrilaterals before the peek-throughs.
  int32_t GetOutlinePointCount() const;
  const DLString& GetLogNote() const { return logNote_; }
  int32_t GetReasonNumber() const { return reasonNumber_; }
  void SetReasonNumber(int32_t number) { reasonNumber_ = number; }
  const DLPoint& GetLabelCenter() const {
    EnsureLabelArea();
    return labelCenter_;
  }
  float GetLabelWidth() const {
    EnsureLabelArea();
    return labelWidth_;
  }
  float GetLabelHeight() const {
    EnsureLabelArea();
    return labelHeight_;
  }
  // The text the reason label shows: the reason number (when numbering) and the reason.
  DLString GetLabelText(bool numbering) const;

  // The point list, peek-through count, deleted and drawn flags as one value: what the undo
  // history keeps of a blockout around a peek-through edit.
  struct Snapshot {
    std::vector<DLPoint> points;
    int32_t peekThroughPointCount = 0;
    bool deleted = false;
    bool visible = true;
  };
  Snapshot TakeSnapshot() const;
  void RestoreSnapshot(const Snapshot& snapshot);

 protected:
  // The points through ElementToWorld.
  std::vector<DLPoint> WorldPoints() const;
  // The page-text ranges under the outline and outside every peek-through; false without the
  // page's text.
  bool FindTextUnderArea(std::vector<int>& starts, std::vector<int>& ends) const;
  // Whether every recorded covered character lies under the area.
  bool CoveredTextLiesUnderArea() const;
  // The colour the covered text of a proposal is highlighted in, and whether to draw at all.
  bool PreviewHighlightColor(ZODRenderer& renderer, DLColor& out);
  void DrawReasonLabel(ZODRenderer& renderer, const DLColor& colour, bool translucent);
  // The largest upright rectangle inside the area, where the label goes.
  void EnsureLabelArea() const;

  std::vector<int32_t> coveredStarts_;
  std::vector<int32_t> coveredEnds_;
  bool applied_ = false;
  int32_t peekThroughPointCount_ = 0;
  mutable DLPoint labelCenter_;
  mutable float labelWidth_ = 0.0f;
  mutable float labelHeight_ = 0.0f;
  mutable bool labelAreaKnown_ = false;
  bool visible_ = true;
  bool coveredTextKnown_ = false;
  DLString logNote_;
  bool faded_ = false;
  int32_t reasonNumber_ = 0;
};

}  // namespace OXU
