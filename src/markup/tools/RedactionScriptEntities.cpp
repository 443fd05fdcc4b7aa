/*
 * Reads the entities of a redaction script from XML elements, validates them and writes them back.
 * ReadXml returns whether the entity is usable and adds problems to the caller's flags, while
 * Validate clears its warning word, fills it and returns the errors. Commands share the term
 * helpers, page-based entities share ReadPages and the "pages" text, and zones build on both. Page
 * numbers stay text as written until GetPageList turns them into zero-based indexes.
 */
#include "markup/tools/RedactionScriptEntities.h"

#include <algorithm>
#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/XMLElement.h"
#include "foundation/XMLTree.h"

namespace OXU {

// Indexed by the entity type constants, so the order must follow theirs; a name in the wrong place
// would make WriteXml write one entity as another.
const char16_t* const RedactionScriptElementNames[kRedactionEntityTypeCount] = {
    u"RedactionCommand", u"RedactionCommandZone", u"UnRedactionCommand", u"MacroDefinition",
    u"RedactAllRasters", u"RedactionColor",       u"RedactionZone",      u"RedactionZonePeekThrough",
    u"RedactPages",      u"OXUMarkupDocument",    u"RedactionDrawEdges", u"LimitRedactionRegion"};

namespace {

// Page numbers are at most this large in a stored page text.
constexpr int kMaxPageNumber = 100000;
// The position in this table is the corner number that a relation stores, for reading and writing
// alike.
constexpr const char16_t* kCornerNames[4] = {u"LL", u"LR", u"UL", u"UR"};

DLString RealText(float value) { return DLString(static_cast<double>(value), true); }

const char16_t* BoolText(bool value) { return value ? u"true" : u"false"; }

void SetIfNotEmpty(CXMLElement& element, const char16_t* name, const DLString& value) {
  if (value.GetLength() != 0) element.SetAttribute(name, value.GetData());
}

// A real attribute; false (the value 0) when it is missing.
bool ReadReal(const CXMLElement& element, const char16_t* name, float& out) {
  DLString text;
  const bool present = element.QueryAttributeValue(name, text);
  // The output is overwritten even when the attribute is missing, so an earlier value does not
  // survive.
  out = present ? static_cast<float>(text.ToDouble()) : 0.0f;
  return present;
}

int ReadCorner(const CXMLElement& element, const char16_t* name) {
  const DLString& text = element.GetAttributeValue(name);
  for (int corner = 0; corner < 4; ++corner)
    if (text.EqualsNoCase(kCornerNames[corner])) return corner;
  // A missing or unknown corner name counts as the lower-left one and raises no flag.
  return kCornerLL;
}

// Reads one term element; false for an empty string. A pattern loses whole word, with a warning.
bool ReadTerm(const CXMLElement& child, int32_t& flags, RedactionTerm& term) {
  term.text = child.GetAttributeValue(u"string");
  // An empty term is left out without a flag; the callers complain only when no term remains.
  if (term.text.GetLength() == 0) return false;
  term.wholeWord = child.GetAttributeValue(u"matchWholeWord").ToBool();
  term.matchCase = child.GetAttributeValue(u"matchCase").ToBool();
  // Tested after the text is stored, because the text alone decides whether it is a pattern. The
  // flag tells the caller that the script's own setting was changed.
  if (term.wholeWord && IsRegexSearchText(term.text)) {
    term.wholeWord = false;
    flags |= OVERWROTE_MATCH_WHOLE_WORD;
  }
  return true;
}

// A term list's validation: none is an error; patterns lose whole word, with a warning.
int32_t ValidateTerms(std::vector<RedactionTerm>& terms, int32_t* word) {
  // The list is changed in place, so a second validation of the same terms finds nothing more to
  // warn about.
  if (terms.empty()) return MISSING_PARAMETER;
  for (RedactionTerm& term : terms) {
    if (term.wholeWord && IsRegexSearchText(term.text)) {
      term.wholeWord = false;
      *word |= OVERWROTE_MATCH_WHOLE_WORD;
    }
  }
  return 0;
}

}  // namespace

// Text in square brackets, such as "[abc]", is a pattern, and so is text with a backslash before
// some character other than a backslash, such as "\d". A single backslash at the end, as in "C:\",
// does not make one, because the loop stops before the last character.
bool IsRegexSearchText(const DLString& text) {
  const int length = text.GetLength();
  if (length == 0) return false;
  const char16_t* data = text.GetData();
  if (data[0] == u'[' && data[length - 1] == u']') return true;
  for (int i = 0; i + 1 < length; ++i)
    if (data[i] == u'\\' && data[i + 1] != u'\\') return true;
  return false;
}

// --- Redaction commands ---

void CRedactionCommand::AddTerm(const DLString& text, bool wholeWord, bool matchCase, bool isPattern) {
  terms_.push_back({text, wholeWord, matchCase, isPattern});
}

// The text is emptied before the index is checked, so a failed call leaves it empty, while the
// three marks keep whatever the caller had in them.
bool CRedactionCommand::GetTerm(int index, DLString& text, bool& wholeWord, bool& matchCase, bool& isPattern) const {
  text.Empty();
  if (index < 0 || index >= GetTermCount()) return false;
  const RedactionTerm& term = terms_[static_cast<size_t>(index)];
  text = term.text;
  wholeWord = term.wholeWord;
  matchCase = term.matchCase;
  isPattern = term.isPattern;
  return true;
}

bool CRedactionCommand::ReadXml(const CXMLElement& element, int32_t& flags) {
  ReadNotes(element);
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* child = element.GetChild(i);
    RedactionTerm term;
    // Other child elements are passed over without a flag, which lets CRedactionCommandZone keep
    // its Relation among the same children.
    if (child->GetKind() == XMLNodeElement && child->GetName().EqualsNoCase(u"SearchString") &&
        ReadTerm(*child, flags, term))
      terms_.push_back(term);
  }
  // Terms are appended, so those already in the list count here as well.
  if (!terms_.empty()) return true;
  flags |= MISSING_PARAMETER;
  return false;
}

void CRedactionCommand::WriteXml(CXMLElement& element) const {
  // The name is asked for instead of fixed, because CRedactionCommandZone writes its common part
  // through this method too.
  element.SetName(GetElementName());
  WriteNotes(element);
  for (const RedactionTerm& term : terms_) {
    CXMLElement* child = element.AddChild(u"SearchString");
    child->SetAttribute(u"string", term.text.GetData());
    child->SetAttribute(u"matchWholeWord", BoolText(term.wholeWord));
    child->SetAttribute(u"matchCase", BoolText(term.matchCase));
  }
}

// Errors come back as the result and warnings through the word. The word is cleared first, so it
// tells only about this call.
int32_t CRedactionCommand::Validate(int32_t* word) {
  *word = 0;
  return ValidateTerms(terms_, word);
}

bool CRedactionCommandZone::ReadXml(const CXMLElement& element, int32_t& flags) {
  // The terms come first: without at least one, the relation is not looked at.
  if (!CRedactionCommand::ReadXml(element, flags)) return false;
  bool related = false;
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* child = element.GetChild(i);
    if (child->GetKind() != XMLNodeElement || !child->GetName().EqualsNoCase(u"Relation")) continue;
    related = true;
    // The results are ignored, so a distance that is missing becomes 0 without a flag. When there
    // are several Relation elements, the last one wins.
    ReadReal(*child, u"NDC_width", relation_.width);
    ReadReal(*child, u"NDC_height", relation_.height);
    ReadReal(*child, u"NDC_offset_x", relation_.offsetX);
    ReadReal(*child, u"NDC_offset_y", relation_.offsetY);
    relation_.searchCorner = ReadCorner(*child, u"SearchCorner");
    relation_.redactCorner = ReadCorner(*child, u"RedactCorner");
  }
  if (related) return true;
  flags |= MISSING_PARAMETER;
  return false;
}

void CRedactionCommandZone::WriteXml(CXMLElement& element) const {
  CRedactionCommand::WriteXml(element);
  CXMLElement* relation = element.AddChild(u"Relation");
  relation->SetAttribute(u"NDC_width", RealText(relation_.width).GetData());
  relation->SetAttribute(u"NDC_height", RealText(relation_.height).GetData());
  relation->SetAttribute(u"NDC_offset_x", RealText(relation_.offsetX).GetData());
  relation->SetAttribute(u"NDC_offset_y", RealText(relation_.offsetY).GetData());
  // The mask keeps the index inside the four names, whatever number is stored: 5 would be written
  // as "LR", the name at 1.
  relation->SetAttribute(u"SearchCorner", kCornerNames[relation_.searchCorner & 3]);
  relation->SetAttribute(u"RedactCorner", kCornerNames[relation_.redactCorner & 3]);
}

void CUnRedactionCommand::AddTerm(const DLString& text, bool wholeWord) { terms_.push_back({text, wholeWord}); }

bool CUnRedactionCommand::GetTerm(int index, DLString& text, bool& wholeWord) const {
  text.Empty();
  // On a bad index the text is already empty and wholeWord is left alone.
  if (index < 0 || index >= GetTermCount()) return false;
  text = terms_[static_cast<size_t>(index)].text;
  wholeWord = terms_[static_cast<size_t>(index)].wholeWord;
  return true;
}

bool CUnRedactionCommand::ReadXml(const CXMLElement& element, int32_t& flags) {
  // Every child element is a term, whatever its name.
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* child = element.GetChild(i);
    RedactionTerm term;
    if (child->GetKind() == XMLNodeElement && ReadTerm(*child, flags, term)) {
      // Un-redaction terms carry no case setting: it is dropped here, and WriteXml does not write
      // one.
      term.matchCase = false;
      terms_.push_back(term);
    }
  }
  if (!terms_.empty()) return true;
  flags |= MISSING_PARAMETER;
  return false;
}

void CUnRedactionCommand::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kUnRedactionCommandType]);
  for (const RedactionTerm& term : terms_) {
    CXMLElement* child = element.AddChild(u"SearchString");
    child->SetAttribute(u"string", term.text.GetData());
    child->SetAttribute(u"matchWholeWord", BoolText(term.wholeWord));
  }
}

int32_t CUnRedactionCommand::Validate(int32_t* word) {
  *word = 0;
  return ValidateTerms(terms_, word);
}

// --- Macros, rasters, colours ---

bool CMacroDefinition::ReadXml(const CXMLElement& element, int32_t& flags) {
  DLString name;
  // A missing name and an empty one are told apart: the first is a missing parameter, the second
  // an invalid one.
  if (!element.QueryAttributeValue(u"name", name)) {
    flags |= MISSING_PARAMETER;
    return false;
  }
  if (name.GetLength() == 0) {
    flags |= INVALID_PARAMETER;
    return false;
  }
  // Nothing is stored before the name has passed, so a failed read leaves the macro as it was.
  name_ = name;
  definition_ = element.GetWrittenValue();
  regex = element.GetAttributeValue(u"regex").ToBool();
  subExpression = element.GetAttributeValue(u"sub_expression").ToInt();
  simpleOnly = element.GetAttributeValue(u"simpleonly").ToBool();
  return true;
}

void CMacroDefinition::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kMacroDefinitionType]);
  element.SetAttribute(u"name", name_.GetData());
  if (regex) element.SetAttribute(u"regex", u"true");
  element.SetValue(definition_.GetData());
}

int32_t CMacroDefinition::Validate(int32_t* word) {
  *word = 0;
  return name_.GetLength() == 0 ? MISSING_PARAMETER : 0;
}

int32_t CRedactAllRasters::Validate(int32_t* word) {
  *word = 0;
  return 0;
}

bool CRedactionColor::ReadXml(const CXMLElement& element, int32_t&) {
  // Only the low eight bits are kept, so values out of range wrap instead of being clamped: 256
  // becomes 0 and 300 becomes 44.
  red = static_cast<uint8_t>(element.GetAttributeValue(u"red").ToInt() & 0xFF);
  green = static_cast<uint8_t>(element.GetAttributeValue(u"green").ToInt() & 0xFF);
  blue = static_cast<uint8_t>(element.GetAttributeValue(u"blue").ToInt() & 0xFF);
  return true;
}

void CRedactionColor::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kRedactionColorType]);
  element.SetAttribute(u"red", DLString(static_cast<int>(red)).GetData());
  element.SetAttribute(u"green", DLString(static_cast<int>(green)).GetData());
  element.SetAttribute(u"blue", DLString(static_cast<int>(blue)).GetData());
}

int32_t CRedactionColor::Validate(int32_t* word) {
  *word = 0;
  return 0;
}

// --- Pages and zones ---

bool CRedactPages::SetPages(const DLString& text) {
  // An empty text skips the parsing and is stored, since it stands for all pages. A text that does
  // not parse is refused and the old pages stay.
  if (text.GetLength() != 0) {
    std::list<int> numbers;
    if (text.ParseNumberRanges(numbers, false, false, 0, kMaxPageNumber, nullptr) == 0) return false;
  }
  pages_ = text;
  return true;
}

// Checks the list strictly before SetPages stores it: fields between commas, each a number or a
// rising range, with spaces allowed around numbers. "1, 3-5" passes, while "5-3", "0" and "1-"
// fail and leave the record unchanged.
bool ParsePageList(CRedactPages& record, const DLString& text) {
  const std::u16string list(text.GetData(), static_cast<size_t>(text.GetLength()));
  const auto number = [](std::u16string_view digits, int& out) {
    while (!digits.empty() && digits.front() == u' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == u' ') digits.remove_suffix(1);
    // Six digits are enough for the largest page number, and the limit keeps the sum below from
    // overflowing.
    if (digits.empty() || digits.size() > 6) return false;
    out = 0;
    for (char16_t c : digits) {
      if (c < u'0' || c > u'9') return false;
      out = out * 10 + (c - u'0');
    }
    return out >= 1 && out <= kMaxPageNumber;
  };
  size_t start = 0;
  // The test includes the position at the very end, so "1," yields an empty last field and is
  // refused. An empty list skips the loop and means all pages.
  while (!list.empty() && start <= list.size()) {
    // Without a further comma find gives npos, which min turns into the end of the text.
    const size_t end = std::min(list.find(u',', start), list.size());
    const std::u16string_view field = std::u16string_view(list).substr(start, end - start);
    const size_t dash = field.find(u'-');
    int first = 0, last = 0;
    const bool valid = dash == std::u16string_view::npos
                           ? number(field, first)
                           : number(field.substr(0, dash), first) && number(field.substr(dash + 1), last) && first <= last;
    if (!valid) return false;
    start = end + 1;
  }
  return record.SetPages(text);
}

// Recognises the marker that ReadPages stores when the attribute is missing, which keeps that case
// apart from an empty text.
bool CRedactPages::PagesMissing() const { return pages_.EqualsNoCase(kInvalidPages); }

void CRedactPages::GetPageList(int pageCount, std::vector<int>& out) const {
  out.clear();
  if (pages_.GetLength() == 0) {
    // No page text means the whole document: with three pages the result is 0, 1, 2.
    for (int page = 0; page < pageCount; ++page) out.push_back(page);
    return;
  }
  std::list<int> numbers;
  pages_.ParseNumberRanges(numbers, true, true, 0, pageCount, nullptr);
  for (int number : numbers)
    if (number > 0) out.push_back(number - 1);
}

bool CRedactPages::ReadPages(const CXMLElement& element, int32_t& flags) {
  DLString text;
  if (!element.QueryAttributeValue(u"pages", text)) {
    // The marker lets a later Validate still report the missing pages, after the flags of this
    // read are gone.
    pages_ = kInvalidPages;
    flags |= MISSING_PARAMETER;
    return false;
  }
  if (SetPages(text)) return true;
  flags |= INVALID_PARAMETER;
  return false;
}

// All three notes are replaced, so nothing from an earlier read stays behind.
void RedactionNotes::ReadNotes(const CXMLElement& element) {
  comment_ = element.GetAttributeValue(u"comment");
  hyperlink_ = element.GetAttributeValue(u"hyperlink");
  logNote_ = element.GetAttributeValue(u"lognote");
}

void RedactionNotes::WriteNotes(CXMLElement& element) const {
  // Empty notes are left out of the element altogether.
  SetIfNotEmpty(element, u"comment", comment_);
  SetIfNotEmpty(element, u"hyperlink", hyperlink_);
  SetIfNotEmpty(element, u"lognote", logNote_);
}

bool CRedactPages::ReadXml(const CXMLElement& element, int32_t& flags) {
  ReadNotes(element);
  return ReadPages(element, flags);
}

void CRedactPages::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kRedactPagesType]);
  WriteNotes(element);
  // Written even when empty, unlike the notes: reading takes a missing attribute as an error but
  // an empty one as all pages.
  element.SetAttribute(u"pages", pages_.GetData());
}

int32_t CRedactPages::Validate(int32_t* word) {
  *word = 0;
  return PagesMissing() ? MISSING_PARAMETER : 0;
}

// Keeps left no greater than right and bottom no greater than top, so opposite corners may be
// given in either order. Left 5, bottom 9, right 1, top 2 becomes left 1, bottom 2, right 5, top
// 9.
void CRedactionZonePeekThrough::Normalise() {
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(bottom, top);
}

void CRedactionZonePeekThrough::SetZone(float l, float b, float r, float t, const DLString& pages, bool ndc) {
  isNDC = ndc;
  // A page list that is refused leaves the four sides as they were.
  if (!ParsePageList(*this, pages)) return;
  left = l;
  bottom = b;
  right = r;
  top = t;
  Normalise();
}

bool CRedactionZonePeekThrough::ReadZone(const CXMLElement& element, int32_t& flags) {
  // Each name is paired with the address of its side. A missing side becomes 0 and raises a flag,
  // but does not fail the read; only the pages decide the result.
  for (auto [name, value] : {std::pair{u"left", &left}, {u"bottom", &bottom}, {u"right", &right}, {u"top", &top}})
    if (!ReadReal(element, name, *value)) flags |= MISSING_PARAMETER;
  // Must wait until all four sides are read, since it compares them in pairs.
  Normalise();
  isNDC = element.GetAttributeValue(u"isNDC").ToBool();
  return ReadPages(element, flags);
}

void CRedactionZonePeekThrough::WriteZone(CXMLElement& element) const {
  element.SetAttribute(u"left", RealText(left).GetData());
  element.SetAttribute(u"bottom", RealText(bottom).GetData());
  element.SetAttribute(u"right", RealText(right).GetData());
  element.SetAttribute(u"top", RealText(top).GetData());
  element.SetAttribute(u"pages", pages_.GetData());
  element.SetAttribute(u"isNDC", BoolText(isNDC));
}

bool CRedactionZonePeekThrough::ReadXml(const CXMLElement& element, int32_t& flags) { return ReadZone(element, flags); }

void CRedactionZonePeekThrough::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kRedactionZonePeekThroughType]);
  WriteZone(element);
}

int32_t CRedactionZonePeekThrough::Validate(int32_t* word) {
  *word = 0;
  // Four zeros are what ReadZone leaves when no side is given, so they count as a missing zone.
  // One side other than 0 is enough to pass, even if the zone has no area.
  const bool empty = left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f;
  return PagesMissing() || empty ? MISSING_PARAMETER : 0;
}

bool CRedactionZone::ReadXml(const CXMLElement& element, int32_t& flags) {
  // Read before the zone, so the notes are kept even when the pages fail.
  ReadNotes(element);
  return ReadZone(element, flags);
}

void CRedactionZone::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kRedactionZoneType]);
  WriteNotes(element);
  WriteZone(element);
}

// --- Embedded markup, edges, limit region ---

CEmbeddedMarkup::CEmbeddedMarkup() : tree_(std::make_unique<CXMLTree>()) {}
// Defined here, where CXMLTree is complete, because unique_ptr needs the full type to delete it.
CEmbeddedMarkup::~CEmbeddedMarkup() = default;

void CEmbeddedMarkup::SetTree(const CXMLElement& markup) {
  // A fresh tree each time, so that new markup is not mixed with what was held before.
  tree_ = std::make_unique<CXMLTree>();
  markup.CopyTo(*tree_);
}

bool CEmbeddedMarkup::ReadXml(const CXMLElement& element, int32_t&) {
  SetTree(element);
  return true;
}

// Sets no element name itself, unlike the other writers; the held tree is copied into the element
// as it is.
void CEmbeddedMarkup::WriteXml(CXMLElement& element) const { tree_->CopyTo(element); }

int32_t CEmbeddedMarkup::Validate(int32_t* word) {
  *word = 0;
  return 0;
}

bool CRedactionDrawEdges::ReadXml(const CXMLElement& element, int32_t&) {
  drawEdges = element.GetAttributeValue(u"drawedges").ToBool();
  return true;
}

void CRedactionDrawEdges::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kRedactionDrawEdgesType]);
  element.SetAttribute(u"drawedges", BoolText(drawEdges));
}

bool CLimitRedactionRegion::ReadXml(const CXMLElement& element, int32_t&) {
  const CXMLElement* region = element.FindChild(u"region");
  // Without a region the read fails before any side is touched, and regionSet keeps its value.
  if (region == nullptr) return false;
  top = static_cast<float>(region->GetChildValue(u"top").ToDouble());
  bottom = static_cast<float>(region->GetChildValue(u"bottom").ToDouble());
  left = static_cast<float>(region->GetChildValue(u"left").ToDouble());
  right = static_cast<float>(region->GetChildValue(u"right").ToDouble());
  // Set only once all four sides are taken over, so it marks a region that came from a script.
  regionSet = true;
  return true;
}

void CLimitRedactionRegion::WriteXml(CXMLElement& element) const {
  element.SetName(RedactionScriptElementNames[kLimitRedactionRegionType]);
  // The sides go into child elements with text, not attributes, because ReadXml looks for them
  // there.
  CXMLElement* region = element.AddChild(u"region");
  region->AddChild(u"top", RealText(top).GetData());
  region->AddChild(u"bottom", RealText(bottom).GetData());
  region->AddChild(u"left", RealText(left).GetData());
  region->AddChild(u"right", RealText(right).GetData());
}

}  // namespace OXU
