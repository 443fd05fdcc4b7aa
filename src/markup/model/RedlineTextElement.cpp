// The text markup's model: property and geometry changes that lay the text out again, the
// editing operations of the text tool, caret movement and copies.
#include "markup/model/RedlineTextElement.h"

#include <algorithm>
#include <cmath>

#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

// The line containers are emptied together, since they share one line index and linePositions_
// points into advances_.
void CRedlineTextElement::Reset() {
  text_.Empty();
  tokenText_.Empty();
  lines_.clear();
  displayLines_.clear();
  lineOrigins_.clear();
  linePositions_.clear();
  advances_.clear();
  showCaret_ = true;
  CRedlineElement::Reset();
}

void CRedlineTextElement::SetOwner(ZODRedlinePage* page) {
  CRedlineElement::SetOwner(page);
  // Each link from page to application may be missing; the caret flag is then left as it is.
  const ZODRedlineDocument* document = page != nullptr ? page->GetRedlineDocument() : nullptr;
  IRedlineableDisplayListApp* app = document != nullptr ? document->GetOwner() : nullptr;
  if (app != nullptr && app->IsDisplayOnly()) showCaret_ = false;
}

// --- Changes that lay the text out again ---

void CRedlineTextElement::SetLineWidth(float value) {
  // The value is stored first because Relayout reads the properties back. Without four points and
  // a known page Relayout returns at once, so this and the setters below may be called before the
  // markup is placed.
  CRedlineElement::SetLineWidth(value);
  Relayout();
}
void CRedlineTextElement::SetLineStyle(RedlineLineStyle value) {
  CRedlineElement::SetLineStyle(value);
  Relayout();
}
void CRedlineTextElement::SetColor(DLColor value) {
  CRedlineElement::SetColor(value);
  Relayout();
}
void CRedlineTextElement::SetSecondaryColor(DLColor value) {
  CRedlineElement::SetSecondaryColor(value);
  Relayout();
}
void CRedlineTextElement::SetBlockoutColor(DLColor value) {
  CRedlineElement::SetBlockoutColor(value);
  Relayout();
}
void CRedlineTextElement::SetBlockoutEdge(bool value) {
  CRedlineElement::SetBlockoutEdge(value);
  Relayout();
}
void CRedlineTextElement::SetDrawStyle(RedlineDrawStyle value) {
  CRedlineElement::SetDrawStyle(value);
  Relayout();
}
void CRedlineTextElement::SetFontSize(float value) {
  // Text height, advances, line breaks and the bottom corners all follow from this value.
  CRedlineElement::SetFontSize(value);
  Relayout();
}
void CRedlineTextElement::SetItalic(bool value) {
  CRedlineElement::SetItalic(value);
  Relayout();
}
void CRedlineTextElement::SetUnderline(bool value) {
  CRedlineElement::SetUnderline(value);
  Relayout();
}
void CRedlineTextElement::SetBold(bool value) {
  CRedlineElement::SetBold(value);
  Relayout();
}
void CRedlineTextElement::SetOpaque(RedlineOpaqueMode value) {
  CRedlineElement::SetOpaque(value);
  Relayout();
}
void CRedlineTextElement::SetFontName(const DLString& value) {
  CRedlineElement::SetFontName(value);
  Relayout();
}

// Takes over the whole property set and lays out once, instead of once for each property.
void CRedlineTextElement::SetProperties(const CRedlineElementProperties& properties) {
  CRedlineElement::SetProperties(properties);
  Relayout();
}

void CRedlineTextElement::RemoveConsecutiveDuplicatePoints(bool doIt) {
  CRedlineElement::RemoveConsecutiveDuplicatePoints(doIt);
  Relayout();
}

// The line breaks stay the same, but the line origins are world points and would remain at the old
// place without a new layout.
void CRedlineTextElement::Move(float dx, float dy) {
  CRedlineElement::Move(dx, dy);
  Relayout();
}

void CRedlineTextElement::Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) {
  CRedlineElement::Resize(anchor, axis, cross);
  // The box now has a width of its own; with automatic width still on, Relayout would replace it
  // with that of the widest line.
  autoWidth_ = false;
  Relayout();
}

// Turning keeps the width, so automatic width stays on; only the origins and corners need to be
// worked out again.
void CRedlineTextElement::Rotate(const DLPoint& centre, float radians) {
  CRedlineElement::Rotate(centre, radians);
  Relayout();
}

void CRedlineTextElement::SetElementToWorldMatrix(const DLMatrix& matrix) {
  CRedlineElement::SetElementToWorldMatrix(matrix);
  autoWidth_ = false;
  Relayout();
}

bool CRedlineTextElement::RewriteTexts(const MarkupTextRewrite& rewrite) {
  bool changed = CRedlineElement::RewriteTexts(rewrite);
  // The rewrite call stands on the left of the || so that it runs even when the base has already
  // reported a change.
  changed = rewrite(tokenText_) || changed;
  if (!rewrite(text_)) return changed;
  // A shorter text may end before the caret or anchor: a caret at 12 in a text cut to 8 characters
  // moves to 8. A changed token text alone needs neither this nor a layout.
  caret_ = std::min(caret_, text_.GetLength());
  anchor_ = std::min(anchor_, text_.GetLength());
  Relayout();
  return true;
}

bool CRedlineTextElement::CollectColors(RedlineColorSet& colors) const {
  colors.insert(*GetColor());
  // The secondary colour is visible only as the box background, so it counts only in that mode.
  if (GetOpaque() == kOpaqueSecondaryColor) colors.insert(*GetSecondaryColor());
  return false;
}

// --- Editing ---

void CRedlineTextElement::SetTextDroppingCR(const DLString& text) {
  text_ = text;
  text_.RemoveCR();
  Relayout();
}

void CRedlineTextElement::SetTokenText(const DLString& text) {
  tokenText_ = text;
  // The token text is not laid out, so marking the document is the only follow-up, and it is
  // skipped while the markup belongs to no document.
  if (ZODRedlineDocument* document = GetRedlineDocument()) document->SetModified();
}

void CRedlineTextElement::InsertCharAtCaret(char16_t ch, int index) {
  // An index below zero inserts at the front and one past the end appends.
  text_.Insert(ch, std::clamp(index, 0, text_.GetLength()));
  if (ch == u'\n') autoWidth_ = false;
  Relayout();
}

void CRedlineTextElement::DeleteSelection() {
  // SetAnchor stores its value unchecked and SetTextDroppingCR leaves both ends alone, so they may
  // lie outside the text. Caret 5 and anchor 2 in "abcdef" give lo 2 and hi 5, which leaves "abf".
  const int lo = std::clamp(std::min(caret_, anchor_), 0, text_.GetLength());
  const int hi = std::clamp(std::max(caret_, anchor_), 0, text_.GetLength());
  DLString kept = text_.Left(lo);
  kept += text_.Mid(hi, text_.GetLength() - hi);
  text_ = kept;
  Relayout();
  // Both ends collapse to where the removed text began, so no selection remains.
  caret_ = anchor_ = lo;
}

// Appends to out without clearing it; an empty selection adds nothing.
void CRedlineTextElement::CopySelectionText(DLString& out) const {
  const int lo = std::clamp(std::min(caret_, anchor_), 0, text_.GetLength());
  const int hi = std::clamp(std::max(caret_, anchor_), 0, text_.GetLength());
  out += text_.Mid(lo, hi - lo);
}

// The text length itself is a valid caret: it stands after the last character.
void CRedlineTextElement::SetCaret(int caret) { caret_ = std::clamp(caret, 0, text_.GetLength()); }

// --- Caret movement ---

int CRedlineTextElement::LineStart(int line) const {
  // Passing the number of lines is allowed and gives the total length, which CaretTextEnd relies
  // on.
  int start = 0;
  for (int i = 0; i < line; ++i) start += lines_[static_cast<size_t>(i)].GetLength();
  return start;
}

int CRedlineTextElement::CaretLine() const {
  int start = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    start += lines_[i].GetLength();
    if (caret_ < start) return static_cast<int>(i);
  }
  return static_cast<int>(lines_.size()) - 1;
}

// The caret goes to the position of the target line nearest in x to where it is; the earlier
// position wins a tie.
void CRedlineTextElement::MoveCaretToLine(int target) {
  const int line = CaretLine();
  const int start = LineStart(line);
  // Entry k of the positions is the end of character k, so the caret's x is the entry before it,
  // and a caret at the line start has none.
  const float x = caret_ == start ? 0.0f : GetLinePositions(line)[caret_ - start - 1];
  const float* pos = GetLinePositions(target);
  int best = 0;
  // Position 0 lies at x zero, so its distance is x itself. With x 5 and ends at 2, 4 and 6 the
  // distances are 5, 3, 1 and 1, and position 2 is chosen.
  float bestDistance = x;
  for (int k = 1; k <= lines_[static_cast<size_t>(target)].GetLength(); ++k) {
    const float distance = std::abs(x - pos[k - 1]);
    if (distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  caret_ = LineStart(target) + best;
}

void CRedlineTextElement::CaretUp() {
  if (lines_.empty() || CaretLine() == 0) return;
  MoveCaretToLine(CaretLine() - 1);
}

void CRedlineTextElement::CaretDown() {
  if (lines_.empty() || CaretLine() + 1 >= static_cast<int>(lines_.size())) return;
  MoveCaretToLine(CaretLine() + 1);
}

void CRedlineTextElement::CaretLineStart() {
  if (!lines_.empty()) caret_ = LineStart(CaretLine());
}

void CRedlineTextElement::CaretLineEnd() {
  if (lines_.empty()) return;
  const int line = CaretLine();
  // Only the last line lets the caret stand behind its final character.
  if (line + 1 == static_cast<int>(lines_.size())) {
    caret_ = text_.GetLength();
    return;
  }
  // One less than the line's end, because the index after it is already the start of the next
  // line: in lines of 4 and 3 characters, the end of the first is 3.
  caret_ = LineStart(line) + lines_[static_cast<size_t>(line)].GetLength() - 1;
}

void CRedlineTextElement::CaretTextEnd() { caret_ = LineStart(static_cast<int>(lines_.size())); }

// Word movement works on the laid-out lines, where a line feed reads as a space.
void CRedlineTextElement::CaretWordLeft() {
  if (caret_ <= 0 || lines_.empty()) return;
  // The joined lines have one character for each text character, so an index into them is also a
  // caret index.
  DLString all;
  for (const DLString& line : lines_) all += line;
  int i = std::min(caret_, all.GetLength());
  // Steps off the current character so that a caret at the start of a word reaches the word
  // before. In "ab cd", caret 3 steps to the space, skips it and ends at 0, while caret 4 ends at
  // 3.
  if (i < all.GetLength() && !iswspace(all.GetAt(i))) --i;
  while (i > 0 && iswspace(all.GetAt(i))) --i;
  while (i > 0 && !iswspace(all.GetAt(i - 1))) --i;
  caret_ = std::max(i, 0);
}

void CRedlineTextElement::CaretWordRight() {
  if (lines_.empty()) return;
  DLString all;
  for (const DLString& line : lines_) all += line;
  // Passes the rest of the word, then the spaces after it: in "ab cd" caret 0 goes to 3, and caret
  // 3 goes to the end at 5.
  int i = caret_;
  const int n = all.GetLength();
  while (i < n && !iswspace(all.GetAt(i))) ++i;
  while (i < n && iswspace(all.GetAt(i))) ++i;
  caret_ = std::min(i, n);
}

// --- Copies ---

std::unique_ptr<CRedlineElement> CRedlineTextElement::Clone() const {
  auto copy = std::make_unique<CRedlineTextElement>();
  // The copy takes content only: caret, anchor, editing state and lines stay behind. Once it has a
  // page, Draw or GetLines lays it out on first use.
  CopyBaseTo(*copy);
  copy->autoWidth_ = autoWidth_;
  copy->text_ = text_;
  copy->tokenText_ = tokenText_;
  copy->hasInitialFontSize_ = hasInitialFontSize_;
  copy->initialFontSize_ = initialFontSize_;
  copy->hasInitialBoxHeight_ = hasInitialBoxHeight_;
  copy->initialBoxHeight_ = initialBoxHeight_;
  return copy;
}

void CRedlineTextElement::CopyFrom(const CRedlineTextElement& other) {
  if (&other == this) return;
  elementToWorld_.Edit() = other.elementToWorld_.Get();
  deleted_ = other.deleted_;
  suppressed_ = other.suppressed_;
  selected_ = other.selected_;
  auxFlag_ = other.auxFlag_;
  typeId_ = other.typeId_;
  sequenceId_ = other.sequenceId_;
  deviceBounds_ = other.deviceBounds_;
  properties_ = other.properties_;
  mask_ = other.mask_;
  page_ = other.page_;
  author_ = other.author_;
  creationTime_ = other.creationTime_;
  modificationTime_ = other.modificationTime_;
  closed_ = other.closed_;
  // Matrix, properties, page and points must all be in place before the Relayout at the end, which
  // works from them.
  SetPoints(other.points_.get(), other.pointCount_);
  advances_.clear();
  autoWidth_ = other.autoWidth_;
  editing_ = other.editing_;
  justCreated_ = other.justCreated_;
  caret_ = other.caret_;
  anchor_ = other.anchor_;
  text_ = other.text_;
  tokenText_ = other.tokenText_;
  Relayout();
}

void CRedlineTextElement::ScaleFontAndLine(float factor) {
  // Layouts since reading have moved the corners, so scaling starts again from the points that
  // were read. Each of the two setters then lays the text out.
  if (hasReadPoints_) SetPoints(readPoints_, 4);
  SetFontSize(GetFontSize() * factor);
  SetLineWidth(GetLineWidth() * factor);
}

}  // namespace OXU
