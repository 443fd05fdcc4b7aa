/*
 * Draws, stores and fills in a stamp, a group of inner elements placed through one matrix, whose
 * texts can hold tokens. ExpandTokens gathers the tokens, asks the host callback for their answers
 * and passes them to ApplyTokens, which rewrites the texts and adjusts their fonts towards the
 * designed width. LoadFromFile checks a template and gives its stamp to XmlRead, which also reads
 * stamps stored in a markup document and there applies the saved answers at once. The stamp needs
 * its page before loading or expanding, because the document and the callback are reached through
 * it.
 */
#include "markup/model/RedlineStampElement.h"

#include <charconv>
#include <cmath>
#include <string>

#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/CTokenParser.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

namespace {

constexpr int kWarningStampTooNew = 19;
// Stamps inside stamps read from files nest at most this deep.
constexpr int kMaxStampNesting = 16;
// The fitting loops end after this many steps whatever the layout does.
constexpr int kMaxFitSteps = 200;

// Counts the stamps whose contents are being read on this thread, so loads on separate threads do
// not add to each other's depth.
thread_local int stampNesting = 0;

// A real written with either decimal separator; `fallback` when absent, empty or unreadable.
double ReadLocaleReal(const DLString& text, double fallback) {
  // Commas become points because from_chars ignores the locale: "8,5" is read as 8.5. Any
  // character outside ASCII gives the fallback.
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c > 0x7F) return fallback;
    narrow += c == u',' ? '.' : static_cast<char>(c);
  }
  // from_chars does not skip leading blanks itself, so the start is found first.
  const size_t start = narrow.find_first_not_of(" \t");
  if (start == std::string::npos) return fallback;
  double value = fallback;
  const auto [end, error] = std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), value);
  // Text after the number is ignored, so "11,0 in" gives 11. Infinity and NaN count as unreadable.
  return error == std::errc() && std::isfinite(value) ? value : fallback;
}

// White space at the end goes, unless the text is nothing else.
DLString TrimEnd(const DLString& text) {
  int end = text.GetLength();
  while (end > 0 && iswspace(text.GetAt(end - 1))) --end;
  return end == 0 ? text : DLString(text.GetData(), end);
}

// Measured along the edge between the first two points, so a turned text gives its true width.
// Zero means no box, which ApplyTokens takes as no designed width.
float BoxWidth(const CRedlineElement& text) {
  return text.GetPointCount() >= 2 ? text.GetPoints()[0].Distance(text.GetPoints()[1]) : 0.0f;
}

}  // namespace

// --- The contents ---

void CStampElementCollection::CollectTokens(std::vector<StampToken>& tokens) const {
  // The token text is preferred because the shown text no longer contains the tokens once they
  // have been expanded. Nested stamps are passed over here; they hold tokens of their own.
  for (const auto& element : GetElements()) {
    const auto* text = dynamic_cast<const CRedlineTextElement*>(element.get());
    if (text == nullptr) continue;
    CTokenParser::CollectTokens(tokens, text->GetTokenText().GetLength() != 0 ? text->GetTokenText() : text->GetText());
  }
}

void CStampElementCollection::ApplyTokens(std::vector<StampToken>& tokens, bool loading) {
  for (const auto& element : GetElements()) {
    if (auto* nested = dynamic_cast<CRedlineStampElement*>(element.get())) {
      // A nested stamp is filled in from its own tokens, not from those of the stamp around it.
      nested->GetElements().ApplyTokens(nested->GetTokens(), false);
      continue;
    }
    auto* text = dynamic_cast<CRedlineTextElement*>(element.get());
    if (text == nullptr) continue;
    TextBase& base = bases_[text];
    // The first text seen is kept as the source for texts without a token text, so a later refresh
    // expands the tokens again and not the previous answer.
    if (base.text.GetLength() == 0) base.text = text->GetText();
    // Measured once, before the text is first replaced; later calls would measure an answer
    // instead of the design. The layout is renewed first so that the box matches the font.
    if (!base.measured) {
      base.fontSize = text->GetFontSize();
      text->Relayout();
      base.width = BoxWidth(*text);
      base.measured = true;
    }
    const DLString& source = text->GetTokenText().GetLength() != 0 ? text->GetTokenText() : base.text;
    const DLString result = TrimEnd(CTokenParser::ExpandText(tokens, source));
    // A result that differs at most in letter case leaves the text, its font and the document's
    // modified state alone.
    if (result.EqualsNoCase(text->GetText())) continue;
    ZODRedlineDocument* document = text->GetRedlineDocument();
    // Answers put back while a file is loading are no edit, so they do not mark the document.
    if (!loading && document != nullptr) document->SetModified();
    text->SetTextDroppingCR(result);
    float width = BoxWidth(*text);
    // A text of no designed width has nothing to keep.
    const ZODRedlinePage* page = text->GetPage();
    // Widths within 2.5 percent of the design are accepted: for a designed width of 100, 102 stays
    // and 103 is shrunk. Without a known base page the font is not adjusted at all.
    if (page == nullptr || !page->IsBasePageKnown() || base.width <= 0.0f ||
        std::fabs(width - base.width) / base.width <= 0.025f)
      continue;
    if (width > base.width) {
      // Each step takes 5 percent off the font. If the width follows the font size, 110 against a
      // design of 100 goes to 104.5 and then 99.3, so two steps are enough.
      for (int step = 0; width > base.width && step < kMaxFitSteps; ++step) {
        text->SetFontSize(text->GetFontSize() * 0.95f);
        width = BoxWidth(*text);
      }
    } else {
      // Only a font shrunk earlier grows back; a short answer at the designed size stays narrow.
      // Since a step is 5 percent, the last one can end slightly above the designed size.
      for (int step = 0; width < base.width && text->GetFontSize() < base.fontSize && step < kMaxFitSteps; ++step) {
        text->SetFontSize(text->GetFontSize() * 1.05f);
        width = BoxWidth(*text);
      }
    }
  }
}

// False means that no element contributed, and then the caller must not use the bounds.
bool CStampElementCollection::GetContentBounds(DLRect& bounds) const {
  bool started = false;
  for (const auto& element : GetElements()) element->ExtendWorldBounds(bounds, started);
  return started;
}

// --- The stamp ---

bool CRedlineStampElement::MappedBounds(DLRect& bounds) {
  // Works on a local rectangle, so the caller's bounds stay as they were when there is no content.
  DLRect content;
  if (!elements_.GetContentBounds(content)) return false;
  content.Transform(elementToWorld_.Get());
  bounds = content;
  return true;
}

void CRedlineStampElement::ComputeBounds(DLRect& bounds) {
  if (!MappedBounds(bounds)) bounds = DLRect();
}

void CRedlineStampElement::ExtendWorldBounds(DLRect& bounds, bool& started) {
  bool shown = false;
  // One inner element that is neither suppressed nor deleted is enough for the stamp to count; if
  // all are hidden, it adds nothing.
  for (const auto& element : elements_.GetElements()) shown |= !element->IsSuppressed() && !element->IsDeleted();
  DLRect own;
  if (!shown || !MappedBounds(own)) return;
  ExtendBounds(bounds, started, own);
}

void CRedlineStampElement::SetOwner(ZODRedlinePage* page) {
  CRedlineElement::SetOwner(page);
  // Inner elements need the page as well: ApplyTokens asks each text for its page and document.
  for (const auto& element : elements_.GetElements()) element->SetOwner(page);
}

void CRedlineStampElement::SetAuthor(ZODRedlineAuthor* author) {
  CRedlineElement::SetAuthor(author);
  for (const auto& element : elements_.GetElements()) element->SetAuthor(author);
}

void CRedlineStampElement::Delete() {
  // The callback runs before the state changes, both here and in UnDelete.
  NotifyStampsChanged();
  CRedlineElement::Delete();
}

void CRedlineStampElement::UnDelete() {
  NotifyStampsChanged();
  CRedlineElement::UnDelete();
}

void CRedlineStampElement::NotifyStampsChanged() const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  if (CDLUICallback* callback = document != nullptr ? document->GetUICallback() : nullptr) callback->OnStampsChanged();
}

std::unique_ptr<CRedlineElement> CRedlineStampElement::Clone() const {
  auto copy = std::make_unique<CRedlineStampElement>();
  CopyBaseTo(*copy);
  for (const auto& element : elements_.GetElements()) {
    // An inner element that cannot be copied returns null and is left out of the new stamp.
    if (std::unique_ptr<CRedlineElement> inner = element->Clone()) copy->elements_.Adopt(std::move(inner), page_);
  }
  // Set after the contents are adopted, so that the page reaches them too.
  copy->SetOwner(page_);
  return copy;
}

void CRedlineStampElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr) return;
  const DLVector x = elementToWorld_.Get().TransformVector(DLVector(1, 0));
  const DLVector y = elementToWorld_.Get().TransformVector(DLVector(0, 1));
  // A matrix that flattens either axis leaves nothing to draw. The negated form also rejects
  // lengths that are not numbers.
  if (!(x.GetLength() > 0.0f && y.GetLength() > 0.0f)) return;
  // The shorter axis decides the inner scale, divided by the factor the matrix applies to lengths,
  // which is measured over 1000 units. If both are 2, the inner scale is 1; with 2 and 2.5 it is
  // 0.8.
  const float s = std::min(x.GetLength(), y.GetLength());
  const float k = elementToWorld_.Get().TransformLength(1000.0f) / 1000.0f;
  const float inner = k > 0.0f ? s / k : s;
  // Closed shapes go first, so that open ones are drawn over them.
  elements_.DrawClosedShapes(*renderer, inner, true);
  elements_.DrawOpenShapes(*renderer, inner, true);
  const ZODViewState* view = renderer->GetViewState();
  DLRect content;
  if (view == nullptr || !elements_.GetContentBounds(content)) return;
  content.Transform(view->GetPageToDevice());
  deviceBounds_ = DeviceRectOf(content);
}

void CRedlineStampElement::ScaleFontAndLine(float factor) {
  for (const auto& element : elements_.GetElements()) element->ScaleFontAndLine(factor);
}

bool CRedlineStampElement::CollectColors(RedlineColorSet& colors) const {
  bool highlight = false;
  // The call stands on the right of |=, so each element still adds its colours after one has
  // returned true.
  for (const auto& element : elements_.GetElements()) highlight |= element->CollectColors(colors);
  return highlight;
}

bool CRedlineStampElement::UsesHighlightFill() const {
  for (const auto& element : elements_.GetElements())
    if (element->UsesHighlightFill()) return true;
  return false;
}

void CRedlineStampElement::CollectReasons(std::map<DLString, int>& reasons) const {
  for (const auto& element : elements_.GetElements()) element->CollectReasons(reasons);
}

void CRedlineStampElement::ExpandTokens(bool placement) {
  ZODRedlineDocument* document = GetRedlineDocument();
  CDLUICallback* callback = document != nullptr ? document->GetUICallback() : nullptr;
  if (callback == nullptr) return;
  callback_ = callback;
  // Collected once; later calls reuse the list along with the answers it already holds.
  if (!tokensCollected_) {
    elements_.CollectTokens(tokens_);
    tokensCollected_ = true;
  }
  // The callback gets the stamp's GUID as raw bytes. Placing a stamp resolves its tokens, while
  // any later call refreshes them.
  const auto* id = reinterpret_cast<const uint8_t*>(&guid_);
  const bool resolved =
      placement ? callback->ResolveStampTokens(tokens_, id) : callback->RefreshStampTokens(tokens_, id);
  // The texts change only when the callback reports success.
  if (resolved) elements_.ApplyTokens(tokens_, false);
}

void CRedlineStampElement::GetStampSize(float& width, float& height, float& stampToInches,
                                        float& pageHeightInches) const {
  // Measured in the stamp's own units, before its matrix is applied.
  DLRect content;
  if (!elements_.GetContentBounds(content)) content = DLRect();
  width = std::fabs(content.GetWidth());
  height = std::fabs(content.GetHeight());
  stampToInches = static_cast<float>(stampToInches_);
  pageHeightInches = static_cast<float>(pageHeightInches_);
}

void CRedlineStampElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& written = *parent.NewChild(true);
  WriteXmlAttributes(written);
  WriteXmlMatrix(written);
  // The inch factors follow the C runtime's locale, as stamp files have always held them.
  written.SetAttribute(u"stamptoinches", DLString(stampToInches_, false).GetData());
  written.SetAttribute(u"pageheightinches", DLString(pageHeightInches_, false).GetData());
  if (!tokens_.empty()) {
    // XmlRead maps these names back: "string" is the parameter and "answer" the value, so both
    // sides must change together.
    CXMLElement& list = *written.AddChild(u"TokenList");
    for (const StampToken& token : tokens_) {
      CXMLElement& set = *list.AddChild(u"TokenSet");
      set.SetAttribute(u"token", token.name.GetData());
      set.SetAttribute(u"string", token.parameter.GetData());
      set.SetAttribute(u"number", DLString(token.number).GetData());
      set.SetAttribute(u"answer", token.value.GetData());
    }
  }
  elements_.XmlWriteElements(written, nullptr);
}

bool CRedlineStampElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlMatrix(element);
  // Missing or unreadable factors become 1 for the scale and 11 for the page height.
  stampToInches_ = ReadLocaleReal(element.GetAttributeValue(u"stamptoinches"), 1.0);
  pageHeightInches_ = ReadLocaleReal(element.GetAttributeValue(u"pageheightinches"), 11.0);
  if (const CXMLElement* list = element.FindChild(u"TokenList")) {
    for (int i = 0; i < list->GetChildCount(); ++i) {
      const CXMLElement& set = *list->GetChild(i);
      if (!set.GetName().EqualsNoCase(u"TokenSet")) continue;
      StampToken token;
      token.name = set.GetAttributeValue(u"token");
      token.parameter = set.GetAttributeValue(u"string");
      token.number = set.GetAttributeValue(u"number").ToInt();
      token.value = set.GetAttributeValue(u"answer");
      CTokenParser::AddUnique(tokens_, token);
    }
    tokensRead_ = true;
  }
  const CXMLElement* contents = element.FindChild(u"Elements");
  // The outermost stamp sees a depth of 0, so sixteen levels are read and the seventeenth is
  // refused. The attributes, matrix and tokens have been taken over by then, even though the
  // result is false.
  if (contents == nullptr || stampNesting >= kMaxStampNesting) return false;
  ++stampNesting;
  const bool read = elements_.XmlReadElements(*contents, page_, nullptr, true, false);
  --stampNesting;
  // Inside a markup document the texts show the answers stored with the stamp.
  const CXMLElement* root = &element;
  while (root->GetParent() != nullptr) root = root->GetParent();
  ZODRedlineDocument* document = GetRedlineDocument();
  CDLUICallback* callback = document != nullptr ? document->GetUICallback() : nullptr;
  // A stamp read from a template file keeps its tokens unexpanded until ExpandTokens is called.
  if (!root->GetName().EqualsNoCase(u"OXUMarkupStamp") && callback != nullptr) {
    callback_ = callback;
    elements_.ApplyTokens(tokens_, true);
  }
  return read;
}

bool CRedlineStampElement::LoadFromFile(const DLString& path) {
  CXMLTree tree;
  if (!ZODRedlineDocument::ReadXmlFileTree(tree, path)) return false;
  ZODRedlineDocument* document = GetRedlineDocument();
  if (document == nullptr || !tree.GetName().EqualsNoCase(u"OXUMarkupStamp")) return false;
  const int major = tree.GetAttributeValue(u"majorversion").ToInt();
  const int minor = tree.GetAttributeValue(u"minorversion").ToInt();
  const int revision = tree.GetAttributeValue(u"revision").ToInt();
  // Checked before the document is touched, so a template that is too new leaves only a warning
  // behind.
  if (ZODRedlineDocument::IsAboveFormatVersion(major, minor, revision)) {
    GetWarningList().AddWarning(kWarningStampTooNew, DLString());
    return false;
  }
  // Version-dependent reading follows the template while it is read.
  int savedMajor = 0, savedMinor = 0, savedRevision = 0;
  // From here to the restoring SetVersion there must be no early return, or the document would
  // keep the template's version.
  const bool known = document->GetVersion(savedMajor, savedMinor, savedRevision);
  document->SetVersion(major, minor, revision, true);
  document->ReadTemplateInfo(tree);
  // Images are read before the stamp because raster elements look up their picture by GUID in the
  // document's records when their page is set.
  const CXMLElement* images = tree.FindChild(u"ImageList");
  const bool read = images == nullptr || document->ReadImageList(*images, path);
  // Reading the template's attributes can replace the sequence id, so this stamp's own is saved
  // here and put back at the end.
  const int32_t sequence = GetSequenceId();
  if (const CXMLElement* stamp = tree.FindChild(u"Stamp"); read && stamp != nullptr) XmlRead(*stamp);
  document->SetVersion(savedMajor, savedMinor, savedRevision, known);
  SetSequenceId(sequence);
  return read;
}

}  // namespace OXU
