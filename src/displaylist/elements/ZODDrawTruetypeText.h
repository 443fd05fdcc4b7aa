// One run of text on a straight baseline: the display list's only text record. It keeps the
// characters, where the baseline starts and how long it is, and one advance per character, so
// a page shows its text exactly as wide as the source had it whatever face the viewer finds.
// Beside drawing it is the unit of page text: selection, search, copying, redaction by the
// page's running character index, text lines and the detection of duplicated ("shadow") text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "displaylist/elements/ZODElementBases.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

// What an erased character reads as while one burn runs (see EraseTextRange).
constexpr char16_t kErasedCharacter = 0xFFFF;

// What a loader hands over for one text run.
struct DLInsertTruetypeText {
  int32_t count;
  const char16_t* text;
  float x;
  float y;
  float length;  // of the baseline; negative runs backwards
  uint8_t opaque;
  uint8_t background[3];  // red, green, blue
  uint8_t advancesGiven;
  const float* advances;  // one per character when given
};

// Where an exporter places a run: the baseline's angle, the box height, the bottom-left corner
// of the text box and each character's width along the baseline.
struct ZODTextGeometry {
  float angle = 0.0f;
  float height = 0.0f;
  DLPoint origin;
  std::vector<float> widths;
};

class ZODDrawTruetypeText : public ZODElementDrawable {
 public:
  // The record layouts the text record went through; every element writes the newest.
  enum Variant : int32_t { kVariant1007 = 0, kVariant101F = 1, kVariant1026 = 2, kVariant1027 = 3 };

  explicit ZODDrawTruetypeText(Variant variant = kVariant1027);

  // --- Records ---
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  // Writes nothing for a text without characters.
  void Write(CDLIOOut& out) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  // Same characters regardless of case; place and advances do not matter.
  bool IsEqual(const ZODElement* other) const override;
  bool IsDefaultValue() const override { return false; }
  // A page being built hands text to its loading renderer, which lays it out in place.
  bool IsPropertySet() const override { return true; }
  bool AddToPage(ZODPageContext* page) override;
  bool IsEmpty() const override { return characters_.GetLength() == 0; }
  int GetTextLength() const override { return characters_.GetLength(); }
  bool CollectColors(ZODColorSet& colors) override;

  virtual void Read1007(CDLIOIn& in);
  virtual void Read101F(CDLIOIn& in);
  virtual void Read1026(CDLIOIn& in);
  virtual void Read1027(CDLIOIn& in);

  // --- Drawing and extents ---
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // Text is found by the selection operations, never by picking geometry.
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  void AdjustTextExtents() override;

  // Measures, fits and (for right-to-left text) shapes the run in the renderer's text state.
  // runAnalysis and page apply to text arriving from a loader.
  void Layout(ZODRenderer& renderer, bool runAnalysis, ZODPageContext* page);
  void ShapeRightToLeft(ZODRenderer& renderer);
  void BuildTextMatrix();
  void UpdateExtents();
  // The box of characters first..last (clamped), four page points, through matrix when given.
  void GetRangeOutline(DLPoint points[4], const DLMatrix* matrix, int first, int last) const;

  // --- Selection, search, indexing and redaction by the page's running character index ---
  int HighlightTextRange(ZODRenderer& renderer, const DLMatrix* matrix, int& runningIndex, int first,
                         int last) override;
  int CollectTextRangeOutline(CPointList& points, const DLMatrix* matrix, int& runningIndex, int first,
                              int last) override;
  bool FindCharacterAt(const DLPoint& anchor, DLPoint& point, int& runningIndex) override;
  bool IsWithinVerticalSpan(const DLPoint& a, const DLPoint& b, int& runningIndex) override;
  void FindTextInRectangle(const DLRect& rect, int& runningIndex, std::vector<int>& runStarts,
                           std::vector<int>& runEnds) override;
  void FindTextInPolygon(const DLPoint* points, int count, const DLRect& bounds, int& runningIndex,
                         std::vector<int>& runStarts, std::vector<int>& runEnds) override;
  // Erased characters keep their places, so that ranges found before an erase stay valid while
  // a burn erases more. CloseErasedRuns then takes them out: each run of them leaves one space
  // as wide as the run, whatever its length, and the characters after it move up, keeping their
  // places on the page; whether any was erased.
  void EraseTextRange(int& runningIndex, int first, int last) override;
  bool CloseErasedRuns();
  void AppendText(DLString& text) override;
  void NumberTextElements(std::map<const ZODElement*, int>& numbers) override;
  // Continues the last line when it ends exactly where this upright run starts, on its bottom.
  void CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix) override;
  void AppendToTextIndex(ZODTextIndexBuilder& builder) override;
  // Only shadow text acts here; other text is redacted by the page through its running index.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  // --- Text operations ---
  virtual void GetTextGeometry(ZODTextGeometry& out, const DLMatrix* matrix) const;
  virtual const DLString& GetText() const { return characters_; }
  // Marks the text as a duplicate of other text; the argument does not matter.
  virtual void MarkAsShadow(bool) { shadow_ = true; }
  virtual bool IsShadow() const { return shadow_; }
  // Whether other's characters repeat this text's where the first characters overlap.
  virtual bool IsDuplicatedBy(const ZODDrawTruetypeText& other) const;
  virtual void SetVerticalLine(bool on) { verticalLine_ = on; }
  virtual bool IsVerticalLine() const { return verticalLine_; }

  // --- Editing by the page's text clean-up ---
  // Character 0 at the last index removes the last character; any other call stores the
  // character at an index inside the text.
  void SetCharacter(char16_t character, int index);
  // A character's own advance; 0 outside the text or without advances.
  float GetAdvance(int index) const;
  void ReplaceTrailingNewline();
  void AppendBreak(bool lineBreak, bool updateExtents, float advance);
  void ShrinkLastAdvance(float amount, bool updateExtents);

  // --- State ---
  const DLPoint& GetLocation() const { return location_; }
  float GetBaselineLength() const { return baselineLength_; }
  bool IsOpaque() const { return opaque_; }
  const DLColor& GetBackgroundColor() const { return background_; }
  // Before layout each character's own advance; after it the cumulative end positions.
  const std::vector<float>& GetAdvances() const { return advances_; }
  bool AreAdvancesKnown() const { return advancesKnown_; }
  bool IsLaidOut() const { return laidOut_; }
  bool IsCumulative() const { return cumulative_; }
  float GetDescent() const { return descent_; }
  float GetAscent() const { return ascent_; }
  float GetBoxHeight() const { return boxHeight_; }
  float GetTextHeight() const { return textHeight_; }
  float GetSpaceWidth() const { return spaceWidth_; }
  float GetOrientation() const { return orientation_; }
  float GetItalicAngle() const { return italicAngle_; }
  bool IsGlyphIndexText() const { return glyphIndexText_; }
  Variant GetVariant() const { return variant_; }
  const DLMatrix& GetTextMatrix() const { return textMatrix_; }
  const DLMatrix& GetInverseTextMatrix() const { return inverseTextMatrix_; }
  const ZODFontRef& GetFont() const { return font_; }
  // Filled by right-to-left shaping: glyph indices in display order with their advances
  // (cumulative after layout), and the runs' characters as they came.
  const DLString& GetGlyphs() const { return glyphs_; }
  const std::vector<float>& GetGlyphAdvances() const { return glyphAdvances_; }
  const DLString& GetLogicalText() const { return logicalText_; }

 private:
  // Variant 1 and later: opaque box, largest advance and one byte per character.
  void ReadQuantisedPayload(CDLIOIn& in, bool withIgnoredFlag);
  // Whether the run may be stored with whole advances when its steps would move a character:
  // text a loader made is stored in steps, as it always was, and the oldest record, which keeps
  // advances whole, has no room for the shadow and vertical flags.
  bool KeepsAdvancesWhole() const { return readFromRecord_ && !shadow_ && !verticalLine_; }
  // The own advances the record keeps; an even share of the baseline when none are known.
  std::vector<float> OwnAdvances() const;
  // The characters and own advances the record keeps: shaped text goes back to logical order.
  void StoredText(DLString& text, std::vector<float>& own) const;
  // The advances end exactly where the baseline the source gave ends.
  void FitToBaseline();
  // Embedded fonts draw some private-use characters as nothing at all: they are spaces. The
  // element takes the renderer's embedded font to find out.
  bool DrawsNothing(ZODRenderer& renderer, char16_t c);
  void MakeCumulative();
  // Where character i ends along the baseline, in text-space x.
  float PositionOf(int i) const;
  bool HasPositions() const { return !advances_.empty(); }
  // Laid out on demand for the operations that need positions.
  void EnsureLaidOut(ZODRenderer& renderer);
  // The range relative to this element's first running index, or false when it misses.
  bool RelativeRange(int runningIndex, int& first, int& last) const;
  void AdvanceRunningIndex(int& runningIndex) const;
  // The positions of characters first..last collapse onto the position of last.
  void CollapsePositions(int first, int last);

  bool TakesPartInText() const { return !shadow_ && !IsEmpty(); }
  // Trailing white space is dropped with its advances.
  void RemoveTrailingWhiteSpace();

  DLString characters_;
  DLPoint location_;
  float baselineLength_ = 0.0f;
  bool opaque_ = false;
  DLColor background_;
  std::vector<float> advances_;
  // The largest advance of the record the run was read from; 0 for a run made otherwise.
  float readLargest_ = 0.0f;
  bool readFromRecord_ = false;
  float descent_ = 0.0f;
  float ascent_ = 0.0f;
  float widthFactor_ = 1.0f;
  float boxHeight_ = 0.0f;
  float italicAngle_ = 0.0f;
  float textHeight_ = 0.0f;
  float spaceWidth_ = 0.0f;
  float orientation_ = 0.0f;
  bool glyphIndexText_ = false;
  bool advancesKnown_ = false;
  bool laidOut_ = false;
  bool cumulative_ = false;
  DLMatrix textMatrix_;
  DLMatrix inverseTextMatrix_;
  bool shadow_ = false;
  bool verticalLine_ = false;
  Variant variant_;
  ZODFontRef font_;
  DLString glyphs_;
  std::vector<float> glyphAdvances_;
  // For each glyph the character it draws, so that erasing characters erases their glyphs.
  std::vector<int> glyphSources_;
  char16_t spaceGlyph_ = 0;
  DLString logicalText_;
  // Shaped text is stored as it came, in logical order: where each displayed character stands
  // in it, and the text as it was and as shaping displayed it, so that later edits (erasing)
  // are carried back into it.
  std::vector<int> displayToLogical_;
  DLString shapedSource_;
  DLString shapedDisplay_;
};

}  // namespace OXU
