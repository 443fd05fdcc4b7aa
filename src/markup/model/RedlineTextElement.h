// The text markup: a rotatable box of wrapped text typed on a page. Its four points are the box
// corners (top-left, top-right, bottom-right, bottom-left); the top edge gives the baseline
// direction and the width, every layout recomputes the bottom corners (and the right ones
// while the box follows its widest line). Sizes are relative to the page height H: the text
// is FontSize x H / 10 high.
//
// The markup keeps its own small text model (text, caret, selection anchor) that the text tool
// edits, lays the text out with the system's font metrics and maps clicks to carets in any
// rotation.
#pragma once

#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineTextElement : public CRedlineElement {
 public:
  CRedlineTextElement() : CRedlineElement(kRedlineText, u"Text") { closed_ = true; }

  // --- Overrides ---
  void Reset() override;
  void ComputeBounds(DLRect& bounds) override;
  // Stores the page; an application that shows documents only hides the caret for good.
  void SetOwner(ZODRedlinePage* page) override;
  // The setters store the value as the base does and lay the text out again.
  void SetLineWidth(float value) override;
  void SetLineStyle(RedlineLineStyle value) override;
  void SetColor(DLColor value) override;
  void SetSecondaryColor(DLColor value) override;
  void SetBlockoutColor(DLColor value) override;
  void SetBlockoutEdge(bool value) override;
  void SetDrawStyle(RedlineDrawStyle value) override;
  void SetFontSize(float value) override;
  void SetItalic(bool value) override;
  void SetUnderline(bool value) override;
  void SetBold(bool value) override;
  void SetOpaque(RedlineOpaqueMode value) override;
  void SetFontName(const DLString& value) override;
  void SetProperties(const CRedlineElementProperties& properties) override;
  std::unique_ptr<CRedlineElement> Clone() const override;
  // The creating tool collects two points: the ends of the top edge.
  int GetPointCount() const override { return 2; }
  void RemoveConsecutiveDuplicatePoints(bool doIt) override;
  void Move(float dx, float dy) override;
  void Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) override;
  void Rotate(const DLPoint& centre, float radians) override;
  // Only the ends of the top edge move, along the edge: dragging changes the box width.
  void MovePoint(const DLPoint& world, int index) override;
  // The frame corners through the view matrix: top-left, top-right, bottom-left, bottom-right.
  void DrawInteractive(RedlineFrameCorners& out, const DLMatrix* view) override;
  bool CanRotate() const override { return !editing_; }
  bool HasAnchorGrip() const override { return true; }
  bool HasExtentGrip() const override { return true; }
  bool CanResize() const override { return false; }
  bool CanResizeFreely() const override { return false; }
  // The start of the first baseline: the grip that sets the font size.
  void GetAnchorGripPoint(DLPoint& out) const override;
  // The font size whose text height reaches the point.
  float GetGripDistance(float x, float y) const override;
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;
  // Drawing places the box itself: no matrix is pushed around it.
  void BeginRender(ZODRenderer& renderer) override;
  void Draw(ZODRenderer* renderer, float scale) override;
  void EndRender(ZODRenderer& /*renderer*/) override {}
  void SetElementToWorldMatrix(const DLMatrix& matrix) override;
  void ScaleFontAndLine(float factor) override;
  bool CollectColors(RedlineColorSet& colors) const override;
  bool HasTextContent() const override { return editing_; }
  // The text is laid out again when it changed.
  bool RewriteTexts(const MarkupTextRewrite& rewrite) override;
  // A wide band around the frame becomes pickable.
  void DrawTextOverlay(ZODRenderer* renderer) override;

  // --- The text model ---
  const DLString& GetText() const { return text_; }
  const DLString& GetTokenText() const { return tokenText_; }
  // Carriage returns are dropped; caret and anchor stay.
  void SetTextDroppingCR(const DLString& text);
  // The template the text was made from; kept and stored, never laid out.
  void SetTokenText(const DLString& text);
  // The tool advances the caret itself; a line feed ends the automatic width.
  void InsertCharAtCaret(char16_t ch, int index);
  void DeleteSelection();
  void CopySelectionText(DLString& out) const;
  void SetCaret(int caret);
  int GetCaret() const { return caret_; }
  int GetAnchor() const { return anchor_; }
  void SetAnchor(int anchor) { anchor_ = anchor; }
  bool IsEditing() const { return editing_; }
  void SetEditing(bool editing) { editing_ = editing; }
  // Set by the text tool on a markup it has just made, whose first edit is its creation.
  bool IsJustCreated() const { return justCreated_; }
  void SetJustCreated(bool created) { justCreated_ = created; }
  bool IsAutoWidth() const { return autoWidth_; }
  void SetAutoWidth(bool on) { autoWidth_ = on; }
  bool IsCaretShown() const { return showCaret_; }

  // --- Caret movement (the caret only; the tool moves the anchor) ---
  void CaretUp();
  void CaretDown();
  void CaretWordLeft();
  void CaretWordRight();
  void CaretLineStart();
  void CaretLineEnd();
  void CaretTextEnd();
  // The caret nearest to a world point; the anchor stays.
  void PositionFromPoint(const DLPoint& world);

  // --- Layout ---
  void Relayout();
  // Lays out first when needed; true when there is at least one line.
  bool GetLines(std::vector<DLString>& out);
  const std::vector<DLString>& GetLaidOutLines() const { return lines_; }
  // The cumulative advances of a line: entry k is the distance from the line's origin to the
  // end of its character k.
  const float* GetLinePositions(int line) const;
  const std::vector<DLPoint>& GetLineOrigins() const { return lineOrigins_; }
  // FontSize x H / 10.
  float GetTextHeight() const;
  // Takes the other text markup's content, matrix, states and text, then lays out again.
  using CRedlineElement::CopyFrom;
  void CopyFrom(const CRedlineTextElement& other);

  // --- Legacy files ---
  // Fits text written by older versions to its box once the page is ready.
  void FitLegacyText();
  // Versions whose boxes were drawn 9.5 % narrower than their text needed.
  bool IsFromWideBoxVersion() const;

 private:
  bool CanLayOut() const;
  // The first character index of each laid-out line.
  int LineStart(int line) const;
  // The line holding the caret, or the last line.
  int CaretLine() const;
  void MoveCaretToLine(int target);
  // The frame corners F0..F3 (element coordinates): the box widened by half a text height.
  void FrameCorners(DLPoint frame[4]) const;
  void DrawFrame(ZODRenderer& renderer, const DLPoint frame[4]);
  void DrawLines(ZODRenderer& renderer);
  void ShrinkToLegacyBox();
  // One line from the cursor (Relayout): the line, its width, and the cursor after it.
  bool BreakLine(DLString& line, int& cursor, float& width, float boxWidth, bool noWrap) const;

  bool autoWidth_ = false;
  bool editing_ = false;
  bool justCreated_ = false;
  int caret_ = 0;
  int anchor_ = 0;
  DLString text_;
  DLString tokenText_;
  std::vector<float> advances_;
  bool hasReadPoints_ = false;
  DLPoint readPoints_[4];
  bool hasInitialFontSize_ = false;
  float initialFontSize_ = 0.0f;
  bool hasInitialBoxHeight_ = false;
  float initialBoxHeight_ = 0.0f;
  std::vector<DLString> lines_;
  std::vector<DLString> displayLines_;
  std::vector<DLPoint> lineOrigins_;
  // Per line, the index of its first entry in advances_.
  std::vector<size_t> linePositions_;
  bool needsLegacyFit_ = false;
  bool showCaret_ = true;
};

}  // namespace OXU
