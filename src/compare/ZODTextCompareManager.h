// The comparison of the texts of the compare view's two documents: gathers every page's text of
// both into two comparison texts, runs the difference engine over them and polishes its edit
// script into difference records, which the compare panes show. Both texts alternate between
// their line form (every text line of a page one line) and the page texts' own form without a
// character moving, so records and positions stay valid in either.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "compare/ComparisonText.h"
#include "compare/TextCompareReportData.h"
#include "compare/TextDiff.h"
#include "compare/TextDifference.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

class CDLUICallback;
class CTCUserInterface;
class ZODCompareController;
class ZODCompareView;

class ZODTextCompareManager {
 public:
  ZODTextCompareManager();
  virtual ~ZODTextCompareManager();
  ZODTextCompareManager(const ZODTextCompareManager&) = delete;
  ZODTextCompareManager& operator=(const ZODTextCompareManager&) = delete;

  // False when the view, its application, the application's UI callback or the controller is
  // missing. Starts the texts in their line form.
  bool Attach(ZODCompareView* view, ZODCompareController* controller);
  // Compares the documents the attached view shows: 0 when compared (also when the engine was
  // cancelled: the caller knows its own cancel state), 1 when not attached, cancelled while
  // gathering, too large to compare, or when a close was asked for meanwhile.
  int Compare();
  // The same for two page sources, reporting through `progress` (may be null).
  int CompareSources(ComparePageSource& first, ComparePageSource& second, CDLUICallback* progress);

  // Writes the printable report of the last comparison as a PDF file; false when the settings
  // lack an application, a page size, a font or a file, or when the file was not written.
  bool CreateReport(const TextCompareReportData& data);

  // A host that closes a document while the comparison or its report runs (their progress
  // answers pump messages) must not free the manager under it: false while either runs, and a
  // comparison then ends with 1 and IsClosePending; true when the caller may close at once.
  bool RequestClose();
  bool IsClosePending() const { return closePending_; }
  bool IsComparing() const { return comparing_; }
  bool IsReporting() const { return reporting_; }

  void UseLineForm();
  void UsePageTextForm();

  // The text selected in the document view (the first or the second document shown alone)
  // selected in that side's pane; without a selection the panes' goes.
  void ShowSelectionInReport();

  // The fold markers' pictures, as the UI callback supplies them (small, small highlighted,
  // large, large highlighted); without all four the panes draw markers of their own.
  void LoadMarkerImages();
  static constexpr int kMarkerImageCount = 4;
  const CColorRasterImage& GetMarkerImage(int index) const { return markerImages_[index]; }
  bool HasMarkerImages() const { return markerImagesLoaded_; }

  // The unchanged records are marked foldable by the next comparison.
  void SetHideUnchanged(bool hide) { hideUnchanged_ = hide; }
  bool GetHideUnchanged() const { return hideUnchanged_; }
  bool GetLineForm() const { return lineForm_; }
  bool HasResults() const { return resultsReady_; }

  const ComparisonText& GetFirstText() const { return text1_; }
  const ComparisonText& GetSecondText() const { return text2_; }
  const TextDifferenceList& GetDifferences() const { return differences_; }
  // The edit script of the last comparison, from which its differences were made.
  const TextDiffScript& GetScript() const { return script_; }
  CDLUICallback* GetUICallback() const { return callback_; }
  // The text the attached view's application registers under the number; null without one.
  const char16_t* GetApplicationText(int id) const;
  // Hosts that compare page sources without a compare view give the panes' callback here.
  void SetUICallback(CDLUICallback* callback) { callback_ = callback; }
  // The panes of the results: made by the first comparison, null before.
  CTCUserInterface* GetUserInterface() const { return ui_.get(); }

  // Bounds the two texts' total length (tests set a small one).
  void SetTextLimit(int64_t limit) { textLimit_ = limit; }

 private:
  ZODCompareView* view_ = nullptr;              // not owned
  ZODCompareController* controller_ = nullptr;  // not owned
  CDLUICallback* callback_ = nullptr;           // the application's
  std::unique_ptr<CTCUserInterface> ui_;
  bool resultsReady_ = false;
  TextDiffScript script_;
  TextDifferenceList differences_;
  std::array<CColorRasterImage, kMarkerImageCount> markerImages_;
  bool markerImagesLoaded_ = false;
  ComparisonText text1_;
  ComparisonText text2_;
  bool hideUnchanged_ = true;
  bool lineForm_ = false;
  bool comparing_ = false;
  bool reporting_ = false;
  bool closePending_ = false;
  int64_t textLimit_ = kMaxComparisonText;
};

}  // namespace OXU
