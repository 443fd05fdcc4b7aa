// The tools that mark the document's own text. The user drags across the page's text as with
// the text selection tool; at the release the selected characters become one locked geometry
// group built from the characters' boxes (quads): filled areas for a highlight, a line through
// the middle for a strikethrough, a line along the bottom for an underline, a scribble for a
// strikeout. The blockout tool works the same way over text and, when the press is not on text,
// covers the dragged rectangle instead.
//
// A quad's corners run bottom-left, top-left, top-right, bottom-right (p, q, r, s); its height
// is |q - p| and its length |r - q|.
#pragma once

#include <cstdint>
#include <vector>

#include "view/ZODRedlineCreateTools.h"

namespace OXU {

class CRedlineGeometryGroupElement;
class ZODView;

// The characters the view's text selection holds on one page, first..last in order.
struct SelectedTextRange {
  int first;
  int last;
};

class CRedlineCreate_SourceTextTool : public CRedlineCreateTool {
 public:
  using CRedlineCreateTool::CRedlineCreateTool;

  // Colour, hyperlink and comment are all a locked group still takes: the tool offers the
  // colour.
  int GetPropertyMask() const override { return 4; }
  bool Cancel() override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;

 protected:
  // The geometry of one character quad.
  virtual void AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) = 0;
  // The quads arrive at the release; the pointer moves only the text selection.
  void UpdateGeometry(CRedlineElement& /*element*/) override {}
  // A release over no text leaves the group empty, and an empty group is dropped.
  bool CompleteGeometry(CRedlineElement& element) override { return element.GetPointCount() > 0; }
  // The line widths follow the text's height, relative to the markup page's.
  static float RelativeWidth(const CRedlineElement& element, float factor, float height);

 private:
  void CreateFromTextSelection();
};

class CRedline_HighlightTextTool : public CRedlineCreate_SourceTextTool {
 public:
  using CRedlineCreate_SourceTextTool::CRedlineCreate_SourceTextTool;

 protected:
  void AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) override;
};

class CRedline_StrikethroughTextTool : public CRedlineCreate_SourceTextTool {
 public:
  using CRedlineCreate_SourceTextTool::CRedlineCreate_SourceTextTool;

 protected:
  void AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) override;
};

class CRedline_UnderlineTextTool : public CRedlineCreate_SourceTextTool {
 public:
  using CRedlineCreate_SourceTextTool::CRedlineCreate_SourceTextTool;

 protected:
  void AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) override;
};

class CRedline_StrikeoutTextTool : public CRedlineCreate_SourceTextTool {
 public:
  using CRedlineCreate_SourceTextTool::CRedlineCreate_SourceTextTool;

 protected:
  void AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) override;
};

// The redaction area drawn by hand. A press on text blocks out the characters the drag selects;
// a press elsewhere blocks out the dragged rectangle. A click (less than 5 device units either
// way) makes nothing.
class CRedlineCreate_BlockoutTool : public CRedlineCreateTool {
 public:
  using CRedlineCreateTool::CRedlineCreateTool;

  void Attach(ZODViewState* state) override;
  void Detach() override;
  bool Cancel() override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  bool IsTextMode() const { return textMode_; }

 protected:
  void UpdateGeometry(CRedlineElement& /*element*/) override {}
  bool CompleteGeometry(CRedlineElement& element) override;

 private:
  // The blockout's outline again from the text selection or the dragged rectangle.
  void UpdateBlockout();

  bool textMode_ = false;
};

// The characters of the view's text selection on the page.
std::vector<SelectedTextRange> SelectedTextOnPage(const ZODView& view, int page);

}  // namespace OXU
