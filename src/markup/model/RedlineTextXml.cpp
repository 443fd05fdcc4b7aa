// The text markup in files: its XML element (world corners, one child per text line), its
// record in the older bracketed text format, the fit applied to text written by older versions,
// and its DXF text.
#include <algorithm>
#include <cmath>

#include "displaylist/elements/TextFontMapping.h"
#include "foundation/SystemFonts.h"
#include "markup/model/CTokenList.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/RedlineTextGeometry.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

using namespace RedlineText;

namespace {

// Pairs of CR LF or LF CR become one line feed; the text is cut at each line feed and the
// piece after the last one is always written.
void WriteLines(CXMLElement& element, const char16_t* name, DLString text) {
  // A lone CR is not a line end here: it stays inside its line.
  text.Replace(u"\r\n", u"\n");
  text.Replace(u"\n\r", u"\n");
  int start = 0;
  // The loop runs one step past the last character, so the end of the text closes a line as a line
  // feed does: "a\nb" gives "a" and "b", "a\n" gives "a" and an empty child, and an empty text
  // gives one empty child.
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i < text.GetLength() && text.GetAt(i) != u'\n') continue;
    element.AddChild(name, text.Mid(start, i - start).GetData());
    start = i + 1;
  }
}

// Takes off one line feed at most, so a text that really ends in a blank line keeps it: "a\n\n"
// becomes "a\n".
void DropTrailingLineFeed(DLString& text) {
  if (text.GetLength() > 0 && text.GetAt(text.GetLength() - 1) == u'\n') text.DeleteRight(1);
}

}  // namespace

// --- XML ---

void CRedlineTextElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  // The two original sizes are optional; XmlRead takes a missing attribute as "not known", so
  // nothing is written unless the flag is set.
  if (hasInitialFontSize_) element.AddAttribute(u"originalfontsize", RedlineXml::RealText(initialFontSize_).GetData());
  if (hasInitialBoxHeight_)
    element.AddAttribute(u"originalboxheight", RedlineXml::RealText(initialBoxHeight_).GetData());
  WriteXmlPointList(element, true);
  WriteLines(element, u"TextLine", text_);
  // Unlike the text itself, an empty token text writes no child at all; XmlRead empties tokenText_
  // first, so both sides agree.
  if (tokenText_.GetLength() > 0) WriteLines(element, u"TokenTextLine", tokenText_);
}

bool CRedlineTextElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  const DLString& fontSize = element.GetAttributeValue(u"originalfontsize");
  if (fontSize.GetLength() > 0) {
    hasInitialFontSize_ = true;
    initialFontSize_ = static_cast<float>(fontSize.ToDouble());
  }
  const DLString& boxHeight = element.GetAttributeValue(u"originalboxheight");
  if (boxHeight.GetLength() > 0) {
    hasInitialBoxHeight_ = true;
    initialBoxHeight_ = static_cast<float>(boxHeight.ToDouble());
  }
  ReadXmlPointList(element);
  // The first four corners are kept as they were read, before FitLegacyText below can move
  // points_[1] and points_[2].
  if (pointCount_ >= 4) {
    hasReadPoints_ = true;
    std::copy(points_.get(), points_.get() + 4, readPoints_);
  }
  text_.Empty();
  tokenText_.Empty();
  // Each line is added with a line feed behind it and one is dropped after the loop, the reverse
  // of WriteLines: children "a" and "" give "a\n\n", then "a\n". Children with other names are
  // skipped.
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement& child = *element.GetChild(i);
    DLString* target = child.GetName().EqualsNoCase(u"TextLine")        ? &text_
                       : child.GetName().EqualsNoCase(u"TokenTextLine") ? &tokenText_
                                                                        : nullptr;
    if (target == nullptr) continue;
    *target += child.GetValue();
    target->Append(u"\n", 1);
  }
  DropTrailingLineFeed(text_);
  DropTrailingLineFeed(tokenText_);
  autoWidth_ = false;
  // The flag must be set before the call. If the page or document is not ready, FitLegacyText
  // returns with the flag still on, and a later call does the fit.
  needsLegacyFit_ = true;
  FitLegacyText();
  return true;
}

// --- The older text format ---

bool CRedlineTextElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  DLRect extents;
  double size = 0.0;
  if (!ReadMrkExtents(record, extents, false) || !record.ReadReals(u"SIZE", &size, nullptr, nullptr, nullptr, true))
    return false;
  MrkToWorldRect(extents);
  // The page height is a divisor on the next line, so 0 is replaced by 1.
  const float pageHeight = GetPageHeight() != 0.0f ? GetPageHeight() : 1.0f;
  // The page height cancels out: the font size is 8.2 times SIZE, so 0.5 gives 4.1.
  SetFontSize(pageHeight * static_cast<float>(size) / (pageHeight / 10.0f) * 0.82f);
  int orient = 0;
  // A missing angle, or one that is not a quarter turn, counts as 0 and takes the default branch
  // of the switch.
  if (!record.ReadIntegers(u"ORIENT", &orient) || (orient != 90 && orient != 180 && orient != 270)) orient = 0;

  float descent = 0.0f;
  System::GetFontVerticalMetrics(GetFontName().GetData(), &descent, nullptr, nullptr, nullptr);
  // The font size counts tenths of the page height, so this is the descent in world units. Every
  // branch below moves the whole box by it from corner 3 towards corner 0, the text's upward
  // direction.
  const float lift = GetFontSize() * pageHeight / 10.0f * descent;
  const float x0 = extents.minX, y0 = extents.minY, x1 = extents.maxX, y1 = extents.maxY;
  const float w = x1 - x0, v = y1 - y0;
  const float boldRatio = GetBold() ? System::GetBoldWidthRatio(GetFontName().GetData()) : 1.0f;
  const bool upright = orient == 90 || orient == 270;
  // Span is measured across the lines and length along them, so for 90 and 270 degrees width and
  // height change places.
  const float span = upright ? w : v;
  const float length = upright ? v : w;
  // Extents one line high held the text more tightly than taller ones.
  const float factor = static_cast<float>(size) / 3.0f > std::abs(span - static_cast<float>(size)) ? 1.5f : 1.06f;
  // What the box gains along the line: a length of 100 at bold ratio 1 gains 6 with factor 1.06
  // and 50 with factor 1.5.
  const float grow = boldRatio * length * factor - length;
  DLPoint corners[4];
  // Corner 0 is where the text starts, 0 to 1 runs along the line and 0 to 3 down across the
  // lines. Only corners 1 and 2 take the growth, so the start stays put. The fit and the DXF
  // output rely on this order.
  switch (orient) {
    case 90:
      corners[0] = {x0 - lift, y0}, corners[1] = {x0 - lift, y1 + grow};
      corners[2] = {x1 - lift, y1 + grow}, corners[3] = {x1 - lift, y0};
      break;
    case 180:
      corners[0] = {x1, y0 - lift}, corners[1] = {x0 - grow, y0 - lift};
      corners[2] = {x0 - grow, y1 - lift}, corners[3] = {x1, y1 - lift};
      break;
    case 270:
      corners[0] = {x1 + lift, y1}, corners[1] = {x1 + lift, y0 - grow};
      corners[2] = {x0 + lift, y0 - grow}, corners[3] = {x0 + lift, y1};
      break;
    default:
      corners[0] = {x0, y1 + lift}, corners[1] = {x1 + grow, y1 + lift};
      corners[2] = {x1 + grow, y0 + lift}, corners[3] = {x0, y0 + lift};
      break;
  }
  SetPoints(corners, 4);

  DLString text;
  DLString value;
  std::vector<DLString> codes;
  // Groups with codes add up, piece by piece; the first group without codes replaces what was
  // gathered and ends the loop.
  while (record.TakeTextGroup(u"TEXT", value, codes)) {
    if (codes.empty()) {
      text = value;
      break;
    }
    for (const DLString& digits : codes) CTokenList::AppendHexCodeUnits(digits, text);
    codes.clear();
  }
  // A backslash followed by "n" stands for a line feed. It is replaced first so that one at the
  // very end is dropped too.
  text.Replace(u"\\n", u"\n");
  DropTrailingLineFeed(text);
  text_ = text;
  autoWidth_ = false;
  Relayout();
  return true;
}

// --- Text of older versions ---

bool CRedlineTextElement::IsFromWideBoxVersion() const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  if (document == nullptr) return false;
  const int* v = document->GetWriterVersion();
  if (v[0] == 2 && v[1] == 12 && v[2] == 0) return v[3] >= 38;
  if (v[0] == 3 && v[1] == 0 && v[2] == 0) return true;
  if (v[0] == 3 && v[1] == 0 && v[2] == 1) return v[3] < 7;
  if (v[0] == 3 && v[1] == 0 && v[2] == 2) return v[3] < 5;
  return false;
}

// Versions before 1.7 let a word run past its box: the font shrinks until the widest word (or
// a line that overflowed by less than a third) fits, with half an average character to spare.
void CRedlineTextElement::ShrinkToLegacyBox() {
  const int n = text_.GetLength();
  if (n == 0) return;
  const float h = GetTextHeight();
  // Needs at least two points; FitLegacyText calls this only with four or more.
  const float boxWidth = LengthOf(Minus(points_[1], points_[0]));
  std::vector<float> advances(static_cast<size_t>(n), 0.0f);
  MeasureTextWithFontLink(text_.GetData(), advances.data(), h, n, 1.0f, GetBold() ? 2.0f : 1.0f, GetItalic(), false,
                          false, 3, 0, GetFontName(), false, true, nullptr);
  float widestWord = 0.0f, word = 0.0f, widestLine = 0.0f, line = 0.0f, total = 0.0f;
  int count = 0;
  const auto endLine = [&] {
    // With a box 90 wide, a line of 110 counts and one of 130 does not; a line that overflows
    // further matters only through its widest word.
    if (line > boxWidth && line < 1.3333f * boxWidth && line > widestLine) widestLine = line;
    line = 0.0f;
  };
  for (int i = 0; i < n; ++i) {
    const char16_t c = text_.GetAt(i);
    // White space ends a word and stays out of the average, but its advance still counts towards
    // the line.
    if (iswspace(c)) {
      widestWord = std::max(widestWord, word);
      word = 0.0f;
    } else {
      word += advances[static_cast<size_t>(i)];
      total += advances[static_cast<size_t>(i)];
      ++count;
    }
    if (c == u'\n' || c == u'\r') {
      endLine();
    } else {
      line += advances[static_cast<size_t>(i)];
    }
  }
  // The last word and line have no separator behind them, so they are closed here.
  widestWord = std::max(widestWord, word);
  endLine();
  // A text of white space alone has no average; this keeps the division below from dividing by
  // zero.
  if (count == 0) return;
  // With an average of 10 and a widest word of 95 the need is 100; a box 80 wide then scales the
  // font size by 0.8.
  const float need = (total / static_cast<float>(count)) * 0.5f + std::max(widestWord, widestLine);
  if (boxWidth < need) CRedlineElement::SetFontSize(GetFontSize() * boxWidth / need);
}

void CRedlineTextElement::FitLegacyText() {
  if (pointCount_ < 3 || page_ == nullptr || GetRedlineDocument() == nullptr || !page_->IsBasePageKnown()) return;
  if (needsLegacyFit_ && pointCount_ >= 4) {
    const int* v = GetRedlineDocument()->GetWriterVersion();
    // A major version of 0 or less counts as old too. No version passes both this test and the
    // wide box test, which starts at 2.12.
    if (v[0] <= 0 || (v[0] == 1 && v[1] < 7)) ShrinkToLegacyBox();
    if (IsFromWideBoxVersion()) {
      // Corners 0 and 3 stay and the far side moves out: a box 100 wide becomes 109.5.
      const DLPoint widened = Times(Minus(points_[1], points_[0]), 1.095f);
      points_[1] = Plus(points_[0], widened);
      points_[2] = Plus(points_[3], widened);
    }
    // Cleared so that a second call does not widen or shrink the same box again; from then on
    // calls only lay the text out.
    needsLegacyFit_ = false;
  }
  Relayout();
}

// --- DXF ---

void CRedlineTextElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  if (text_.GetLength() == 0 || pointCount_ < 2) return;
  const DLPoint q0 = elementToWorld_.Get().TransformPoint(points_[0]);
  const DLPoint q1 = elementToWorld_.Get().TransformPoint(points_[1]);
  const DLPoint d = Minus(q1, q0);
  const double angle = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
  // The DXF height is two thirds of the font height: font size 3 on a page 100 high is 30, written
  // as about 20.
  const float height = GetFontSize() * GetPageHeight() / 10.0f * 0.6666f;
  // Coincident corners have no direction, so the text then runs along the x axis, which agrees
  // with atan2 giving 0.
  const DLPoint e = UnitOr(d, DLPoint(1.0f, 0.0f));
  // (e.y, -e.x) points from the top edge down into the box: (1, 0) gives (0, -1). The insertion
  // point lies 1.5 text heights, about one full font height, below corner 0.
  const DLPoint insertion = Plus(q0, Times(DLPoint(e.y, -e.x), 1.5f * height));
  DxfWriteText(file, layerName, DxfColorIndex(*GetColor()), text_, angle, height, DxfLinetypeName(GetLineStyle()),
               LengthOf(d), insertion.x, insertion.y);
}

}  // namespace OXU
