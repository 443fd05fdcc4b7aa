#include "compare/ZODTextCompareManager.h"

#include <cstdlib>

#include "compare/CTCUserInterface.h"
#include "compare/DifferenceRecords.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/VirtualFile.h"
#include "generator/CDisplayListApp.h"
#include "raster/PngFile.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {

ZODTextCompareManager::ZODTextCompareManager() = default;
ZODTextCompareManager::~ZODTextCompareManager() = default;

bool ZODTextCompareManager::Attach(ZODCompareView* view, ZODCompareController* controller) {
  ui_.reset();
  view_ = nullptr;
  controller_ = nullptr;
  callback_ = nullptr;
  if (!view || !view->GetOwner() || !view->GetOwner()->GetUICallback() || !controller) return false;
  view_ = view;
  controller_ = controller;
  callback_ = view->GetOwner()->GetUICallback();
  lineForm_ = true;
  return true;
}

int ZODTextCompareManager::Compare() {
  if (!view_) return 1;
  // The documents are looked at now, not at attachment: a side without a document (or whose
  // document has no display list) compares as an empty text.
  DocumentPageSource first(DisplayDocumentOf(view_->GetPrimaryDocument()));
  DocumentPageSource second(DisplayDocumentOf(view_->GetCompareDocument()));
  return CompareSources(first, second, callback_);
}

int ZODTextCompareManager::CompareSources(ComparePageSource& first, ComparePageSource& second,
                                          CDLUICallback* progress) {
  if (comparing_) return 1;
  comparing_ = true;
  closePending_ = false;
  if (!ui_) ui_ = std::make_unique<CTCUserInterface>(this, lineForm_);
  resultsReady_ = true;
  int result = 1;
  if (GatherComparisonTexts(first, second, progress, textLimit_, text1_, text2_) == GatherResult::kGathered) {
    differences_.clear();
    TextDiffSettings settings;
    settings.progress = progress;
    script_ = CompareTexts(settings, text1_.text, text2_.text);
    InsertDifferenceRecords(script_, 0, 0, differences_, differences_.end());
    PolishDifferences(settings, text1_.text, text2_.text, differences_);
    if (hideUnchanged_) {
      for (TextDifference& r : differences_)
        if (r.kind == DifferenceKind::kUnchanged) r.foldable = 1;
    }
    ui_->SetResults(text1_.text.data(), text2_.text.data(), static_cast<int32_t>(text1_.text.size()),
                    static_cast<int32_t>(text2_.text.size()), &text1_.pageLengths, &text2_.pageLengths, &differences_);
    result = 0;
  }
  comparing_ = false;
  return closePending_ ? 1 : result;
}

const char16_t* ZODTextCompareManager::GetApplicationText(int id) const {
  return view_ && view_->GetOwner() ? view_->GetOwner()->GetText(id) : nullptr;
}

bool ZODTextCompareManager::RequestClose() {
  if (!comparing_ && !reporting_) return true;
  closePending_ = true;
  return false;
}

void ZODTextCompareManager::ShowSelectionInReport() {
  if (!ui_ || !view_ || !controller_ || !resultsReady_) return;
  int firstPage = -1, lastPage = -1, firstChar = -1, lastChar = -1;
  if (!view_->HasHighlights() || !view_->GetHighlightBounds(firstPage, lastPage, firstChar, lastChar)) {
    ui_->ClearSelection();
    return;
  }
  const int mode = controller_->GetCompareMode();
  const int pane = mode == ZODCompareView::kPrimaryOnly ? 1 : mode == ZODCompareView::kCompareOnly ? 2 : 0;
  if (pane == 0) return;
  // Page positions become positions of the side's comparison text, whose pages keep their length.
  const std::vector<int32_t>& pages = (pane == 1 ? text1_ : text2_).pageLengths;
  const auto offset = [&pages](int page) {
    int64_t sum = 0;
    for (int i = 0; i < page && i < static_cast<int>(pages.size()); ++i) sum += pages[static_cast<size_t>(i)];
    return sum;
  };
  const int64_t from = offset(firstPage) + firstChar;
  const int64_t to = offset(lastPage) + lastChar + 1;
  if (from < 0 || to > kMaxComparisonText) return;
  ui_->SelectRange(pane, static_cast<int32_t>(from), static_cast<int32_t>(to));
}

void ZODTextCompareManager::LoadMarkerImages() {
  if (!lineForm_) UsePageTextForm();
  if (callback_ == nullptr) return;
  const void* data[kMarkerImageCount] = {};
  uint32_t sizes[kMarkerImageCount] = {};
  if (!callback_->GetImageSetB(data, sizes)) return;
  for (int i = 0; i < kMarkerImageCount; ++i)
    if (data[i] == nullptr || sizes[i] == 0) return;
  bool decoded = true;
  for (int i = 0; i < kMarkerImageCount; ++i) {
    OXU_FILE* file = VFileOpenMemory(data[i], sizes[i]);
    decoded = file != nullptr && ReadPngImage(file, markerImages_[i]) && decoded;
    std::free(file);
  }
  callback_->ReservedNotifyC(data, sizes);
  markerImagesLoaded_ = decoded;
}

void ZODTextCompareManager::UseLineForm() {
  text1_.UseLineForm();
  text2_.UseLineForm();
}

void ZODTextCompareManager::UsePageTextForm() {
  text1_.UsePageTextForm();
  text2_.UsePageTextForm();
}

}  // namespace OXU
