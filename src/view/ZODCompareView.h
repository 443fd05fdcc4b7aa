// The view of the control's main triad. With one document it is a markup view; with a second,
// compare, document it shows the two in one of ten compare modes: overlaid (blended or in
// difference colours), side by side (plain or in difference colours), either document alone, or
// only the additions, deletions or unchanged content. In the two-document modes the view works
// in the compare document's page frame and draws the primary document through the alignment
// matrix; the two documents page in lock step. Its magnifier is a compare view as well and is
// kept in the same mode, pages, alignment and mixture.
//
// Files: this one's attachment and modes; ZODCompareViewPaging.cpp pages and alignment;
// ZODCompareViewDrawing.cpp the pictures of the two-document modes; ZODCompareViewPrinting.cpp
// their printing; ZODCompareViewThumbnails.cpp what the page-thumbnail strips ask.
#pragma once

#include <memory>
#include <vector>

#include "view/CThumbnailManager.h"
#include "view/CompareThumbProvider.h"
#include "view/IThumbnailProvider.h"
#include "view/ZODCompareRaster.h"
#include "view/ZODRedlineableView.h"

namespace OXU {

// The display-list document behind a document's markup side; null for none.
ZODDocument* DisplayDocumentOf(IRedlineableDocument* document);

class ZODCompareView : public ZODRedlineableView, public IThumbnailProvider {
 public:
  enum Mode : int {
    kOverlay = 1,
    kOverlayDifferences = 2,
    kSideBySide = 3,
    kSideBySideDifferences = 4,
    kPrimaryOnly = 5,
    kCompareOnly = 6,
    kAdditions = 7,
    kDeletions = 8,
    kUnchanged = 9,
    kTextCompare = 10,
  };
  // Modes 1 to 4 and 7 to 9 show both documents.
  static bool IsTwoDocumentMode(int mode) { return (mode >= 1 && mode <= 4) || (mode >= 7 && mode <= 9); }
  static bool IsSideBySideMode(int mode) { return mode == kSideBySide || mode == kSideBySideDifferences; }

  ZODCompareView();
  ~ZODCompareView() override;

  // --- IRedlineableView ---
  // The first document becomes the primary one, the second the compare one; a third is only
  // made the target of markup operations. Null drops the compare document, else the primary.
  void AttachRedlineDocument(IRedlineableDocument* document) override;
  // Closing the primary document closes the compare document first.
  void OnRedlineDocumentClosed(IRedlineableDocument* document) override;

  // --- ZODView ---
  void Draw(HDC dc, const RECT& rect) override;
  void PrintPage(HDC dc, const ZODPrintRequest& request) override;
  ZODLayerVisibilityTable& GetLayerTable() override;
  ZODLayerVisibilityTable& GetLayerTableFor(ZODDocument* document) override;
  void GoToPage(int page, bool backwards) override;
  void NextPage(bool flag) override;
  void PreviousPage(bool flag) override;
  int GetPageCount() const override;
  void SetCurrentPage(int page) override;
  void SetCompareMode(int mode) override;
  int GetCompareMode() const override { return mode_; }
  void AlignByPoints(const DLPoint* points, int count) override;
  int GetSplitPosition() const override { return split_; }
  bool IsNotSideBySide() const override { return mode_ != kSideBySide; }
  bool IsRightGranted(uint32_t right) const override;
  void ResetAlignment() override;
  bool IsAlignmentIdentity() const override;
  void NudgeUp() override;
  void NudgeDown() override;
  void NudgeLeft() override;
  void NudgeRight() override;
  void NudgeShrink() override;
  void NudgeGrow() override;
  void SetAutoAlign(bool on) override;
  bool GetAutoAlign() const override { return autoAlign_; }
  void Invalidate() override;
  void ApplyRenderSettings() override;

  // --- IThumbnailProvider, for the strips of the two documents' pages (ZODCompareViewThumbnails.cpp) ---
  int GetThumbnailCount() override { return GetPageCount(); }
  void GetThumbnailLabel(int index, DLString& text) override { GetPageLabel(text, index); }
  void RenderThumbnail(int index, int size, CColorRasterImageDC& raster, int scale) override;
  bool GetThumbnailVisibleArea(int index, DLRect& area) override;
  // The application's exclamation mark and hourglass; null while it has none.
  CColorRasterImage* GetFirstPicture() override;
  CColorRasterImage* GetSecondPicture() override;
  bool HasMarkups(int index) override;
  // The provider of the two-entry strip of the two-document modes.
  CompareThumbProvider& GetOverlayThumbProvider() { return overlayThumbs_; }
  // The thumbnail grid that fits the mode: the primary document's pages in mode 5 (and whenever
  // there is no compare document), the compare document's in mode 6, and otherwise the third,
  // which shows the two compared documents as two entries.
  CThumbnailManager& GetActiveThumbnailManager();

  // --- The compare view's own ---
  void ActivatePrimaryDocument();
  void ActivateCompareDocument();
  // With auto-align on, the primary page is scaled to the compare page's width and laid onto
  // its top left corner.
  void AutoAlign();
  // The mixture of the current mode: the overlay's in modes 1 and 2, the side-by-side one in
  // modes 3 and 4; other modes store nothing and answer 0.5.
  void SetMixtureLevel(float level);
  float GetMixtureLevel() const;
  void SetDifferenceColours(const compare::DifferenceColours& colours);
  const DLMatrix& GetAlignment() const { return alignment_; }
  IRedlineableDocument* GetPrimaryDocument() const { return primary_; }
  IRedlineableDocument* GetCompareDocument() const { return compare_; }
  int GetPrimaryPage() const { return primaryPage_; }
  int GetComparePage() const { return comparePage_; }

 protected:
  std::unique_ptr<ZODView> NewMagnifier() override;
  // The two-document picture at the view state (ZODCompareViewDrawing.cpp); the magnifier view
  // draws through it too. False when it cannot be made (the caller draws the active document).
  bool DrawComparison(HDC dc, const RECT& rect);
  ZODCompareView* GetCompareMagnifier() const;

 private:
  // The two rendered pages of the last full drawing, freed on every change of mode.
  struct ComparisonRasters {
    CColorRasterImageDC primary;
    CColorRasterImageDC compare;
  };

  // Attachment and roles (this file).
  void ActivateDocument(bool primary);
  void CarryViewState(bool intoCompareFrame);
  // The markup selection of the document shown alone, kept aside (by GUID) while another mode
  // shows, and given back when it shows alone again.
  void StoreMarkupSelection(std::vector<GUID>& store);
  void RestoreMarkupSelection(std::vector<GUID>& store);
  void FreeComparisonRasters();
  // The thumbnail grids show pages of documents that changed.
  void ForgetThumbnails();
  void CarryStripSettings(int oldMode);
  // Paging and alignment (ZODCompareViewPaging.cpp).
  void StepPages(int step);
  void SetAlignment(const DLMatrix& alignment);
  void Nudge(const DLMatrix& by);
  double PixelLength();
  // Drawing (ZODCompareViewDrawing.cpp).
  bool RenderComparedPages(const RECT& local, int width);
  void RenderDocumentPage(CColorRasterImageDC& raster, IRedlineableDocument* document, int page,
                          ZODViewState& state, ZODLayerVisibilityTable& layers);
  // One part of the paper: both pages in bands of the print budget, combined and printed.
  void PrintComparison(HDC dc, const ZODPrintRequest& request, const RECT& area, float zoomFactor, bool differences,
                       compare::DifferenceKind kind, float level);
  // What each mode combines: the kind of differences, and the level of an overlay (fixed for
  // the additions, deletions and unchanged content) or of each half side by side.
  static compare::DifferenceKind DifferenceKindOf(int mode);
  float OverlayLevel() const;
  float SideBySideLevel(bool rightHalf) const;
  bool Combine(CColorRasterImageDC& out, bool differences, compare::DifferenceKind kind, float level, int xOffset);
  void DrawSecondMagnifierFrame(HDC dc, int width);
  void DrawSplitter(HDC dc, const RECT& local);
  int DifferenceTolerance() const;

  IRedlineableDocument* primary_ = nullptr;  // not owned
  IRedlineableDocument* compare_ = nullptr;  // not owned
  IRedlineableDocument* active_ = nullptr;   // one of the two, or null
  std::vector<GUID> primarySelection_;
  std::vector<GUID> compareSelection_;
  ZODLayerVisibilityTable compareLayers_;
  int primaryPage_ = -1;
  int comparePage_ = -1;
  bool lockStepSuppressed_ = false;
  std::unique_ptr<ComparisonRasters> rasters_;
  ZODViewState lastComparedState_;
  bool comparisonStale_ = true;
  bool drawing_ = false;
  float overlayMixture_ = 0.5f;
  float sideBySideMixture_ = 1.0f;
  int mode_ = kPrimaryOnly;
  DLPoint primaryPair_[2];
  DLPoint comparePair_[2];
  bool hasPrimaryPair_ = false;
  bool hasComparePair_ = false;
  DLMatrix alignment_;
  int split_ = 0;
  bool autoAlign_ = false;
  CompareThumbProvider overlayThumbs_;
  CThumbnailManager thumbnailGrids_[3] = {CThumbnailManager(this), CThumbnailManager(this),
                                        CThumbnailManager(&overlayThumbs_)};
  compare::DifferenceColours colours_;
  DLColor paper_{255, 255, 255};
};

}  // namespace OXU
