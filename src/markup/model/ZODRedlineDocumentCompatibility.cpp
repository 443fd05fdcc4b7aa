// Binding markup pages to the base pages they are shown over, the driver queries that binding
// asks, and burning redactions into the base pages.
#include <cmath>
#include <map>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/WarningList.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

// The same number ReadVersionFromFile answers for a document whose first page does not fit the
// base document's.
constexpr int kWarningMarkupNotCompatible = 36;
// The loader of documents printed through the print driver, whose pages carry their own
// mapping: a file and a base document agree on a driver only when both or neither name it.
constexpr const char16_t* kPrintDriverLoader = u"NIMBRISK2DL";

}  // namespace

// --- Driver information ---

void ZODRedlineDocument::GetDriverName(DLString& out, int driverFormatVersion, int page) const {
  // Emptied first, so every early return below answers "no driver" and a caller need only test the
  // length.
  out.Empty();
  if (baseDocument_ == nullptr || baseDocument_->GetDocumentFlag() || baseDocument_->FirstSourceIsKindOne()) return;
  if (driverName_.GetLength() != 0) {
    DLString baseDriver, subDriver;
    int baseVersion[4] = {0, 0, 0, 0};
    int subVersion[4] = {0, 0, 0, 0};
    baseDocument_->GetDriverInfo(baseDriver, baseVersion, subDriver, subVersion);
    // Compares two yes/no answers, not the names: two different loaders still agree as long as
    // neither is the print driver's. A file that names no driver skips this test and goes straight
    // to the page entry.
    if (driverName_.EqualsNoCase(kPrintDriverLoader) != baseDriver.EqualsNoCase(kPrintDriverLoader)) return;
  }
  baseDocument_->GetPageDriverEntry(out, driverFormatVersion, page);
}

const DLMatrix* ZODRedlineDocument::GetDriverMapping(int page, const DLString& driverName) const {
  return baseDocument_ != nullptr ? baseDocument_->GetPageDriverMapping(page, driverName) : nullptr;
}

int ZODRedlineDocument::GetPageDriverFormatVersion(int page) const {
  return baseDocument_ != nullptr ? baseDocument_->GetPageDriverFormatVersion(page) : 1;
}

// --- Compatibility ---

void ZODRedlineDocument::CheckCompatibility(int pageIndex, bool /*force*/) {
  ZODRedlinePage* page = GetPage(pageIndex);
  if (baseDocument_ == nullptr || page->IsBasePageKnown()) return;
  float scaleToInches = 0.0f, infoWidth = 0.0f, infoHeight = 0.0f, centreX = 0.0f, centreY = 0.0f;
  if (!baseDocument_->GetPageInfo(pageIndex, scaleToInches, infoWidth, infoHeight, centreX, centreY)) return;
  DLRect base;
  baseDocument_->GetPageExtentsCopy(base, pageIndex);
  const float baseWidth = std::abs(base.maxX - base.minX);
  const float baseHeight = std::abs(base.maxY - base.minY);
  const RedlinePageExtents own = page->GetExtents();

  bool warn = false;
  // One per cent of the markup page's own height serves for both sizes and both corner
  // coordinates. A page without a measured size skips the comparison and takes the base page's
  // extents without a warning.
  const float tolerance = own.height * 0.01f;
  const bool measured = own.width > 0.0f && own.height > 0.0f;
  const bool same = std::abs(own.width - baseWidth) < tolerance && std::abs(own.height - baseHeight) < tolerance &&
                    std::abs(own.x - base.minX) < tolerance && std::abs(own.y - base.minY) < tolerance;
  if (measured && !same) {
    DLString driver;
    GetDriverName(driver, page->GetDriverFormatVersion(), pageIndex);
    if (driver.GetLength() != 0) {
      // A driver page gets a second chance, with tolerances taken per axis from the base page. For
      // a page 34 wide and 11 high the first test allows a width difference of 0.11, this one
      // 0.34. It also needs a mapping for the driver; otherwise the warning stands and nothing is
      // scaled.
      const bool mapped = GetDriverMapping(pageIndex, driver) != nullptr &&
                          std::abs(own.width - baseWidth) < baseWidth * 0.01f &&
                          std::abs(own.height - baseHeight) < baseHeight * 0.01f &&
                          std::abs(own.x - base.minX) < baseWidth * 0.01f &&
                          std::abs(own.y - base.minY) < baseHeight * 0.01f;
      warn = !mapped;
    } else {
      warn = true;
      const float ratio = baseWidth / own.width;
      // Only a factor beyond two either way counts as a change of units. With an own width of 11
      // and a base width of 279.4 the ratio is 25.4, so scaling is considered; with 11 against 17
      // it is about 1.5 and the markups stay as they are, with the warning.
      if (ratio < 0.5f || ratio > 2.0f) {
        // A change of units: scale, unless the markups cover so little or so much of the
        // page that they were plainly made for a page of these units.
        DLRect markups;
        bool any = false;
        for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
          DLRect extents;
          if (!author->GetExtents(extents)) continue;
          if (any) {
            markups.Union(extents);
          } else {
            // The first extents are copied, not united, so that the initial rectangle does not
            // become part of the result.
            markups = extents;
            any = true;
          }
        }
        bool scale = true;
        // Without markups, or with markups of no width (a single vertical line), there is nothing
        // to judge by and the page is scaled.
        if (any && markups.maxX - markups.minX > 0.0f) {
          const float largest = std::max(markups.maxX - markups.minX, markups.maxY - markups.minY);
          // This reduces to the own page width divided by the markups' larger side. With widths 11
          // and 279.4, markups 5.5 across give 2 and are scaled; markups 250 across give 0.044,
          // already suit the base page's units and are left alone.
          const float fit = baseWidth / largest / ratio;
          scale = fit >= 0.05f && fit <= 20.0f;
        }
        if (scale) {
          DLMatrix matrix;
          // The offsets carry the own page corner onto the base page's: own.x * ratio + (base.minX
          // - own.x * ratio) is base.minX. The width ratio serves both axes, so shapes keep their
          // proportions.
          DLMatrix::BuildTransform(matrix, ratio, ratio, 0.0, base.minX - own.x * ratio, base.minY - own.y * ratio);
          page->SetMatrix(matrix);
          page->BakeTransform(true);
          page->SetDriverFormatVersion(GetPageDriverFormatVersion(pageIndex));
        }
      }
    }
  }
  // Scaled markups are reported too: scaling does not clear the flag.
  if (warn) {
    DLString source;
    baseDocument_->GetPageSourceName(source, pageIndex);
    DLString message;
    message.Format(u"Markup %s is not compatible with document: %s", fileName_.GetData(), source.GetData());
    GetWarningList().AddWarning(kWarningMarkupNotCompatible, message);
  }
  // Whatever the comparison found, the page now takes the base page's extents. This must stay
  // after the comparison and the scaling, which need the extents the markups were made with.
  page->SetExtents(base.minX, base.minY, baseWidth, baseHeight);
  page->SetScaleToInches(scaleToInches);
  page->SetBasePageKnown(true);
  page->FitToPage();
}

void ZODRedlineDocument::CheckAllPagesCompatibility() {
  for (int page = 0; page < GetPageCount(); ++page) CheckCompatibility(page, true);
}

// --- Redactions ---

void ZODRedlineDocument::SetRedactionsApplied(bool applied) {
  // Set before anything else, because the page functions called below do nothing while it is
  // false. Clearing it only logs the change; it does not bring back what was burnt into the base
  // pages.
  redactionsApplied_ = applied;
  if (!applied) {
    CRedline_UnImplementRedactions_LogEvent event(fileName_.GetData());
    return;
  }
  // Must come before the burn: blockouts already applied are skipped there, so afterwards their
  // text would no longer be announced.
  NoteTextToBurn();
  ApplyRedactionsToLoadedPages();
  CRedline_ImplementRedactions_LogEvent event(fileName_.GetData());
  // Summed over all pages and authors, so each reason is logged once with its total while the
  // event is still in scope.
  std::map<DLString, int> reasons;
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) author->CountRedactionReasons(reasons);
  }
  for (const auto& [reason, count] : reasons) LogReason(reason.GetData(), count);
}

void ZODRedlineDocument::ResetBurnInDisplay() {
  SetRedactionsApplied(false);
  SetEditable(true);
  SetRedactionMode(0);
  // Hidden blockouts are reset as well, unlike the loops below that pass over what is not visible.
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_)
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors())
      for (const auto& element : author->GetElements())
        if (auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element.get())) blockout->ForgetApplied();
}

void ZODRedlineDocument::NoteTextToBurn() {
  IRedlinePageTextSource* text = GetPageTextSource();
  if (text == nullptr) return;
  for (int page = 0; page < GetPageCount(); ++page) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[page]->GetAuthors()) {
      for (const auto& element : author->GetElements()) {
        auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element.get());
        if (blockout == nullptr || !IsVisible(*blockout) || blockout->IsApplied()) continue;
        std::vector<int32_t> starts, ends;
        blockout->CollectCoveredText(starts, ends);
        // A range may come with its ends reversed: 12 and 7 are passed on as 7 to 12. Surplus
        // entries of the longer list are ignored.
        for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
          text->NoteTextToBurn(page, std::min(starts[i], ends[i]), std::max(starts[i], ends[i]));
      }
    }
  }
}

void ZODRedlineDocument::ApplyRedactionsToLoadedPages() {
  if (!redactionsApplied_ || baseDocument_ == nullptr || host_ == nullptr) return;
  // Counts the base document's pages, which may outnumber the markup pages; ApplyRedactionsToPage
  // turns the surplus away. The views are refreshed once, after the last page.
  for (int page = 0; page < baseDocument_->GetPageCount(); ++page) {
    if (baseDocument_->IsPageLoaded(page)) ApplyRedactionsToPage(page);
  }
  baseDocument_->RefreshViews(true);
}

void ZODRedlineDocument::ApplyRedactionsToPage(int page) {
  if (!redactionsApplied_ || !IsPageInRange(page) || baseDocument_ == nullptr) return;
  // Binding comes first because it may scale the markups into the base page's units; burning
  // before it would hit the wrong area.
  CheckCompatibility(page, true);
  // Each blockout found what it covers in the page's text as it was before any was burnt: the
  // characters burnt keep their places until the last is done, and the page's text is made
  // again then.
  struct HeldText {
    explicit HeldText(ZODDocument& held, int page) : document(held) { document.HoldErasedText(page); }
    // Releasing in the destructor ends the hold even when an author's burn throws.
    ~HeldText() { document.LetGoErasedText(); }
    ZODDocument& document;
  } held(*baseDocument_, page);
  for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[page]->GetAuthors()) author->ApplyToVisible(page);
}

int ZODRedlineDocument::CountUnappliedRedactions() const {
  int count = 0;
  for (int page = 0; page < GetPageCount(); ++page) count += CountUnappliedRedactions(page);
  return count;
}

int ZODRedlineDocument::CountUnappliedRedactions(int page) const {
  // Checked here rather than through GetPage, which would add pages to the list.
  if (page < 0 || page >= GetPageCount()) return 0;
  int count = 0;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : pages_[page]->GetAuthors()) {
    for (const auto& element : author->GetElements()) {
      const auto* blockout = dynamic_cast<const CRedlineBlockoutElement*>(element.get());
      if (blockout != nullptr && IsVisible(*blockout) && !blockout->IsApplied()) ++count;
    }
  }
  return count;
}

void ZODRedlineDocument::BurnMarkupTexts(const BurntWordSet& words) {
  if (words.IsEmpty()) return;
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      for (const auto& element : author->GetElements()) {
        std::vector<DLString> held;
        const bool changed = element->RewriteTexts([&](DLString& text) {
          // Every text is kept, changed or not, because restoring goes by position. If only the
          // second of three texts loses words, all three are stored and the second still gets its
          // own back.
          held.push_back(text);
          return words.RemoveFrom(text);
        });
        if (changed) burntTexts_.emplace_back(element->GetGuid(), std::move(held));
      }
    }
  }
}

void ZODRedlineDocument::RestoreBurntTexts() {
  // The last burn first: a markup burnt twice gets back what it held before the first.
  for (auto it = burntTexts_.rbegin(); it != burntTexts_.rend(); ++it) {
    // Looked up by GUID, since the markup may have gone since the burn; its texts are then
    // dropped.
    CRedlineElement* element = FindElementByGuid(it->first);
    if (element == nullptr) continue;
    size_t next = 0;
    element->RewriteTexts([&](DLString& text) {
      // A markup that now hands over more texts than were held keeps the extra ones as they are.
      if (next >= it->second.size()) return false;
      text = it->second[next++];
      return true;
    });
  }
  // A second call then finds nothing to give back and cannot overwrite later edits.
  burntTexts_.clear();
}

void ZODRedlineDocument::CollectRedactionRanges(std::vector<std::vector<int32_t>>& ranges) const {
  if (owner_ == nullptr) return;
  for (int page = 0; page < GetPageCount(); ++page) {
    // The list is indexed by page and only grows: an empty one ends with an entry for each markup
    // page, even for pages without a match, and longer lists keep their further entries.
    if (static_cast<size_t>(page) >= ranges.size()) ranges.resize(page + 1);
    pages_[page]->CollectMatchingBlockoutRanges(ranges[page], authorName_);
  }
}

}  // namespace OXU
