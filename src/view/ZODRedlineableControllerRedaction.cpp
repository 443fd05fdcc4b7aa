// Find and redact on the shown document: the searches of each form of the search language, and
// the redaction engine that turns hits into redactions of the active markup document and runs
// redaction scripts. The engine is the one oxu-redact runs, here reached through this
// controller's view.
#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/RedlineElementProperties.h"
#include "platform/crt16/wide_ctype.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/RedactionScriptEntities.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "view/ZODControllerSearchHost.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Fewer characters than this, once trimmed, are not redacted like the selection; this many and
// one more are a short text, which only matches with its case.
constexpr int kLeastLikeSelection = 2;
constexpr int kLongestShortText = 3;

// The host's batch of markup changes, around the whole redaction.
class HostBatch {
 public:
  explicit HostBatch(CDLUICallback* callback) : callback_(callback) {
    if (callback_ != nullptr) callback_->BeginBatch();
  }
  ~HostBatch() {
    if (callback_ != nullptr) callback_->EndBatch();
  }
  HostBatch(const HostBatch&) = delete;
  HostBatch& operator=(const HostBatch&) = delete;

 private:
  CDLUICallback* callback_;
};

// "RedactTextLikeSelection" with the length of the text and how it is matched: the text itself
// is what the redactions hide and is never logged.
class RedactTextLikeSelectionLogEvent final : public CBaseLogEvent {
 public:
  RedactTextLikeSelectionLogEvent(int length, bool wholeWord, bool matchCase) {
    LogBeginEvent(u"RedactTextLikeSelection");
    LogProperty(u"characters", DLString(static_cast<int64_t>(length)).GetData());
    LogBoolProperty(u"matchWholeWord", wholeWord);
    LogBoolProperty(u"matchCase", matchCase);
  }
};

bool IsWordCharacter(char16_t c) { return iswalnum(c) != 0; }
bool EndsWord(char16_t c) { return iswspace(c) != 0 || !IsWordCharacter(c); }

}  // namespace

int ZODRedlineableController::FindInForm(const char16_t* prefix, const DLString& text, const SearchOptions& options,
                                         std::vector<HitRecord>& results) {
  results.clear();
  if (text.GetLength() == 0 || GetRedaction() == nullptr) return kSearchNothingAnywhere;
  // An empty options block: the caller's options hold, and the text after it is taken whole,
  // colons and all.
  std::u16string query(prefix);
  query += u":";
  query.append(text.GetData(), static_cast<size_t>(text.GetLength()));
  ZODRedlineSearch search({GetOwner(), macros_.get(), searchHost_.get()});
  return search.FindAndRedact(query, options, results);
}

int ZODRedlineableController::FindAndRedactPhrase(const DLString& phrase, const SearchOptions& options,
                                                  std::vector<HitRecord>& results) {
  return FindInForm(u"phrase:", phrase, options, results);
}

int ZODRedlineableController::FindAndRedactAnyOf(const DLString& words, const SearchOptions& options,
                                                 std::vector<HitRecord>& results) {
  return FindInForm(u"anyof:", words, options, results);
}

int ZODRedlineableController::FindAndRedactMacro(const DLString& name, const SearchOptions& options,
                                                 std::vector<HitRecord>& results) {
  return FindInForm(u"macro:", name, options, results);
}

int ZODRedlineableController::FindAndRedactPattern(const DLString& pattern, const SearchOptions& options,
                                                   std::vector<HitRecord>& results) {
  return FindInForm(u"oxu:", pattern, options, results);
}

int ZODRedlineableController::FindAndRedactRegex(const DLString& expression, const SearchOptions& options,
                                                 std::vector<HitRecord>& results) {
  return FindInForm(u"regex:", expression, options, results);
}

int ZODRedlineableController::FindAndRedactName(const DLString& name, const SearchOptions& options,
                                                std::vector<HitRecord>& results) {
  return FindInForm(u"name:", name, options, results);
}

ZODRedlineRedaction* ZODRedlineableController::GetRedaction() {
  IRedlineableDocument* layer = MarkupLayer();
  if (GetView() == nullptr || layer == nullptr) return nullptr;
  if (!searchHost_) searchHost_ = std::make_unique<ZODControllerSearchHost>(*this);
  if (!macros_) {
    macros_ = std::make_unique<MacroTable>();
    if (const CDisplayListApp* app = GetOwner())
      for (const DLString& file : app->GetSearchMacros()) macros_->LoadMacroFile(file);
  }
  if (!redaction_ || redactionLayer_ != layer) {
    redaction_ = std::make_unique<ZODRedlineRedaction>(SearchServices{GetOwner(), macros_.get(), searchHost_.get()},
                                                       layer);
    redactionLayer_ = layer;
  }
  return redaction_.get();
}

int32_t ZODRedlineableController::RunScriptFromFile(const DLString& path, int& created, int& changed, int& removed,
                                                    IDLRedactionScriptCallback* observer) {
  created = changed = removed = 0;
  ZODRedlineRedaction* redaction = GetRedaction();
  if (redaction == nullptr) return CANNOT_READ_FILE;
  return redaction->RunScriptFromFile(path, created, changed, removed, observer);
}

int32_t ZODRedlineableController::ValidateScriptFile(const DLString& path) {
  ZODRedlineRedaction* redaction = GetRedaction();
  return redaction != nullptr ? redaction->ValidateScriptFile(path) : CANNOT_READ_FILE;
}

int32_t ZODRedlineableController::WriteSessionScript(const DLString& path) {
  ZODRedlineRedaction* redaction = GetRedaction();
  return redaction != nullptr ? redaction->PlaybackSession(path.GetData()) : CANNOT_WRITE_FILE;
}

bool ZODRedlineableController::SelectionIsWholeWord(int page, int first, int last) {
  ZODView* view = GetView();
  ZODTextIndex* index = view != nullptr && !HasNoPage() && view->GetDocument() != nullptr
                            ? view->GetDocument()->GetTextIndex()
                            : nullptr;
  if (index == nullptr || !index->EnsurePageText(page)) return false;
  const int length = index->GetPageTextLength(page);
  const auto at = [&](int offset) { return *index->GetCharPointer(page, offset); };
  if (first < 0 || last < first || last >= length) return false;
  if (!IsWordCharacter(at(first)) || !IsWordCharacter(at(last))) return false;
  if (first > 0 && !EndsWord(at(first - 1))) return false;
  // The page's last character has no character after it to end the word.
  return last + 1 < length && EndsWord(at(last + 1));
}

bool ZODRedlineableController::RedactTextLikeSelection() {
  ZODView* view = GetView();
  if (view == nullptr) return false;
  const CDisplayListApp* app = GetOwner();
  HostBatch batch(app != nullptr ? app->GetUICallback() : nullptr);
  DLString selected;
  view->CollectHighlightText(selected);
  int lead = 0, trail = 0;
  const int length = selected.GetLength();
  while (lead < length && iswspace(selected.GetData()[lead])) ++lead;
  while (trail < length - lead && iswspace(selected.GetData()[length - 1 - trail])) ++trail;
  const int kept = length - lead - trail;
  if (kept < kLeastLikeSelection) return false;
  const DLString text(selected.GetData() + lead, kept);
  const bool isShort = kept <= kLongestShortText;
  int firstPage = 0, lastPage = 0, first = 0, last = 0;
  const bool bounded = view->GetHighlightBounds(firstPage, lastPage, first, last);
  const bool wholeWord = bounded && SelectionIsWholeWord(firstPage, first + lead, last - trail);
  ZODRedlineRedaction* redaction = GetRedaction();
  if (redaction == nullptr) return false;
  // The redactions take the reason, link and note the redaction defaults hold.
  const CRedlineElementProperties* defaults = redaction->GetCurrentProperties();
  const DLString comment = defaults != nullptr ? defaults->Comment : DLString();
  const DLString hyperlink = defaults != nullptr ? defaults->Hyperlink : DLString();
  int created = 0;
  {
    RedactTextLikeSelectionLogEvent logged(kept, wholeWord, isShort);
    std::vector<GUID> made;
    int skipped = 0;
    created = redaction->CreateSearchRedactions(text, comment, hyperlink, DLString(), isShort, nullptr, nullptr, made,
                                                skipped, wholeWord);
    RequestRedraw();
  }
  return created > 0;
}

}  // namespace OXU
