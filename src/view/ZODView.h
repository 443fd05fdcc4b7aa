// The view of the display-list triad: it shows one page of its document at a time, keeps the
// page-to-device transform and the view of every page visited, owns the renderers that draw the
// page, caches the rendered page together with a pick image for hit tests, draws the overlay
// (markups, text highlights, the current search hit, banners, the current tool, the magnifier)
// over a back buffer, and reports its changes to the host through the owner's callback.
//
// A main view has a magnifier view: a second view on the same document through which the
// magnifier draws, and to which every setting that changes the drawing is forwarded. Views
// without one (the magnifier views, headless views before CreateMagnifier) skip the steps that
// only the main view takes: host events, banners, the opening animation, zoom limits.
//
// The operations are spread over files by concern: this one's attachment, highlights and
// layers; ZODViewNavigation.cpp pages, zoom and scrolling; ZODViewDrawing.cpp drawing;
// ZODViewSettings.cpp colours and rendering settings; ZODViewPicking.cpp the pick image;
// ZODViewPageImage.cpp rendering a whole page into an image.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

#include "displaylist/document/IDLDocumentView.h"
#include "displaylist/document/ZODAbstractObject.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"
#include "platform/gdi/GdiTypes.h"
#include "raster/RasterImageDC.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODStandardPrintRenderer.h"
#include "view/ZODPrintPreview.h"
#include "render/ZODStandardQuickRenderer.h"
#include "render/ZODViewState.h"
#include "view/ZODPagePictures.h"

namespace OXU {

class CDLUICallback;
class CSettings;
class CViewOnlyMagnifier;
class ZODAnimateEvent;
class ZODController;
class ZODDocument;
class ZODDrawableTool;
class ZODIsoBanners;
class ZODMagnifier;
struct HitRegion;
struct ZODPrintRequest;

class ZODView : public IDLDocumentView, public ZODAbstractObject {
 public:
  // Host events the view sends (the parameter is the view).
  enum Event : int {
    kEventPageChanged = 2,
    kEventRendered = 3,
    kEventRedraw = 6,
    kEventZoomChanged = 21,
    kEventViewChanged = 28,
    kEventHighlightsChanged = 40,
  };
  // Document rights the view checks.
  enum Right : uint32_t { kRightLayers = 16 };
  // Pick image values: white is nothing, the next is the text of the page.
  static constexpr uint32_t kPickNothing = 0xFFFFFF;
  static constexpr uint32_t kPickReserved = 0xFFFFFE;

  ZODView();
  ~ZODView() override;
  ZODView(const ZODView&) = delete;
  ZODView& operator=(const ZODView&) = delete;

  // The 16-byte view record a host hands over after an open: taken only while the view's own
  // record is still all zero, so a view keeps the first one it was given.
  using ViewRecord = std::array<uint8_t, 16>;
  void SetInitialViewRecord(const ViewRecord& record);
  const ViewRecord& GetViewRecord() const { return viewRecord_; }

  // --- Object and attachment ---
  // Forwarded; with settings the renderers take the smoothing and quality settings and the
  // one-bit raster background is read.
  void SetOwner(CDisplayListApp* owner) override;
  int GetKind() const { return 2; }
  // Only a display-list document (kind 2) is taken; the page cache is cleared either way.
  virtual void AttachDocument(ZODDocument* document);
  virtual bool DetachDocument(ZODDocument* document);
  virtual void SetController(ZODController* controller) { controller_ = controller; }
  virtual void ClearController(ZODController*) { controller_ = nullptr; }
  virtual void DeselectMarkup(const uint8_t*) {}
  // Takes the rectangle only while the viewport is all zeros.
  virtual void SetViewportIfEmpty(const RECT& rect);

  // --- Drawing, images and layers ---
  // Paints the view into the rectangle of dc (null: everything is prepared, nothing copied).
  virtual void Draw(HDC dc, const RECT& rect);
  virtual void BlitBackBuffer(HDC dc, const RECT& rect);
  // Renders a whole page into the image with an anti-aliased renderer; see ZODViewPageImage.cpp.
  virtual void RenderPageImage(CColorRasterImageDC& image, int page, bool fit, int size, bool plain, float rotation,
                               bool useColors, DLColor background, DLColor collision, bool banners,
                               bool publishSet, bool noMarkups, bool highQuality);
  // Renders the page into the image as the given view shows it, its zoom scaled to the image;
  // a null layer table means the page's own layers at their default visibility. False, the
  // image untouched, when it has no pixels or the page cannot be loaded.
  virtual bool RenderPageToRaster(CColorRasterImageDC& image, const ZODViewState& state, int page,
                                  const ZODLayerVisibilityTable* layers);
  virtual CColorRasterImage& GetImage() { return spareImage_; }

  // --- Thumbnails and view images (ZODViewImages.cpp) ---
  // A new size drops every thumbnail; pages are rendered one at a time by UpdateNextThumbnail.
  virtual void SetThumbnailSize(int size);
  virtual void DeleteThumbnails();
  // The page's thumbnail at the size; null until it is rendered.
  virtual CColorRasterImage* GetThumbnail(int index, int size);
  virtual bool AreThumbnailsPending() const { return thumbnailsPending_; }
  virtual void InvalidateThumbnails();
  virtual void InvalidateThumbnail(int index);
  // Renders the first thumbnail not yet rendered and answers its page; -1 when all are.
  virtual int UpdateNextThumbnail();
  // The back buffer as a picture; the document must grant right 8192. Quality is kept within
  // 0 to 100; an existing file is replaced only by a complete new one.
  virtual bool SaveViewImage(const DLString& path, int quality);
  virtual bool SaveViewImagePng(const DLString& path);
  // The JPEG bytes in a block from malloc that the caller frees.
  virtual bool GetViewImageJpeg(int quality, uint8_t*& data, size_t& size);

  // --- Printing (ZODViewPrinting.cpp) ---
  // Draws one page onto a printer's device context; the document must grant right 1.
  virtual void PrintPage(HDC dc, const ZODPrintRequest& request);
  ZODStandardPrintRenderer& GetPrintRenderer() { return printRenderer_; }
  // The print preview's picture, kept between repaints.
  ZODPreviewImage& GetPreviewImage() { return printPreview_; }
  // Whether the print preview shows the page's content extent.
  virtual bool ShowsContentExtent() const { return true; }
  // The view state that prints the page into the area at resolution x zoom factor.
  virtual void ComputePrintViewState(ZODViewState& state, const RECT& area, int page, float zoomFactor,
                                     float rotation, float resolution, const DLPoint& centre);
  virtual int32_t GetLastDrawTime() const { return lastDrawTime_; }
  virtual bool SavePageText(const DLString& path);
  // Asks the host to redraw the view (event 6).
  void RequestRedraw() override;
  // The picture no longer matches the document: the next draw renders the page in full, and
  // the pictures of pages drawn before are dropped.
  void Invalidate() override;
  virtual void MarkMarkupsChanged() {}
  virtual ZODViewState& GetViewState() { return state_; }
  virtual ZODLayerVisibilityTable& GetLayerTable() { return layers_; }
  virtual void SetLayerTable(const ZODLayerVisibilityTable& table);
  virtual bool SyncLayerTable(ZODLayerVisibilityTable& table, int page);
  virtual DLString GetPageReport();

  // --- Pages and navigation (ZODViewNavigation.cpp) ---
  virtual void GoToPage(int page, bool backwards);
  virtual int GetCurrentPage() const { return currentPage_; }
  virtual void NextPage(bool flag);
  virtual void PreviousPage(bool flag);
  virtual int GetPageCount() const;
  virtual void GetPageLabel(DLString& label, int page) const;
  virtual bool GetPageLayer(int index, int& id, DLString& name, bool& onByDefault, bool& visible);
  virtual void ShowMagnifier(bool on);
  virtual ZODMagnifier* GetMagnifier() const { return magnifier_; }
  virtual void SetTool(ZODDrawableTool* tool);
  virtual ZODDocument* GetDocument() const { return document_; }
  // The text position under a page point on the page; -1 when no text lies there.
  virtual int HitTestPageObjects(const DLPoint& point, int page);

  // --- Text highlights ---
  virtual void SetHighlightsShown(bool shown) { highlightsShown_ = shown; }
  virtual void SetHasHighlights(bool has) { hasHighlights_ = has; }
  // Adds every place the page's text holds the text (letter case aside) to the highlights, in
  // the application's selection colour.
  virtual void FindTextOnPage(const DLString& text, int page);
  virtual void ClearHighlights();
  virtual bool HasHighlights() const { return hasHighlights_; }
  // Replaces the highlights; with frame, brings the first hit into view at a readable size.
  virtual void SetHighlights(const std::vector<ZODTextHighlight>& ranges, bool mode, bool frame);
  // Brings the highlights of the first highlighted page into view when it is the current page:
  // panned into the viewport on zoom-width pages, zoomed to a readable size and centred on
  // others; at once when asked (the page just changed), else animated once the view was drawn.
  virtual void FrameHighlights(bool atOnce);
  virtual void GetHighlightRanges(std::vector<int>& pages, std::vector<int>& firsts, std::vector<int>& lasts) const;
  virtual const std::vector<ZODTextHighlight>& GetHighlights() const { return highlights_; }
  virtual bool GetHighlightMode() const { return highlightMode_; }
  virtual bool GetHighlightRange(int& first, int& last, int index) const;
  // The first and last highlighted character over the pages; false without highlights.
  virtual bool GetHighlightBounds(int& firstPage, int& lastPage, int& firstChar, int& lastChar) const;
  virtual void SetHighlightsFrom(bool has, const std::vector<ZODTextHighlight>& ranges);
  // Where a character of the page falls in the highlights: 0 in none (or without a controller),
  // 1 in a single highlight that is a line, 2 one that is a word, 3 anything else.
  virtual int ActivateHighlightAt(int character, int page) const;

  // --- Interaction, magnifier and animation ---
  virtual bool IsInteracting() const { return interacting_; }
  virtual void SetInteracting(bool on);
  // The magnifier view becomes a new magnifier of this view.
  virtual void CreateMagnifier();
  // Finishes a running animation, then makes the event the running one.
  virtual void SetAnimateEvent(std::unique_ptr<ZODAnimateEvent> event);
  virtual bool AllowsProgressiveTextSelection() const;
  // The text of the highlights in page and character order, appended to the target.
  virtual void CollectHighlightText(DLString& target) const;
  virtual bool IsReservedPick(int x, int y) const;
  // The pick table entry of what the pick image shows at the device point; null for nothing.
  virtual const HitRegion* GetElementAt(int x, int y, bool preferSecond, bool preferFirst) const;

  // --- Rendering settings (ZODViewSettings.cpp) ---
  virtual void ClearBackgroundColor();
  virtual void SetBackgroundColor(DLColor background, DLColor collision);
  // The two colours; answers whether the override is active.
  virtual bool GetBackgroundColor(DLColor& background, DLColor& collision) const;
  // The display setting that holds the background mode of the current page: the one of pages
  // drawn with an extents border, or the plain one.
  int32_t BackgroundModeKey() const;
  virtual void SetDrawMonochrome(bool on);
  virtual bool GetDrawMonochrome() const;
  virtual void SetThinLinesOnly(bool on);
  virtual bool GetThinLinesOnly() const;
  virtual void SetShowLineweights(bool on);
  virtual bool GetShowLineweights() const;
  virtual void ApplyRenderSettings();
  virtual void SetViewState(const ZODViewState& state) { state_ = state; }
  virtual bool ArePageExtentsKnown() const { return pageExtentsKnown_; }
  // The shown size of the page's longer side, in device pixels, is kept within these.
  virtual void SetZoomRange(float smallest, float largest);
  virtual void SetLayerVisible(int layer, bool visible);

  // --- Compare hooks (the compare view overrides them) ---
  virtual void SetCompareMode(int) {}
  virtual int GetCompareMode() const { return 5; }
  virtual void AlignByPoints(const DLPoint*, int) {}
  // The width in pixels of the left half of a side-by-side picture; 0 without one.
  virtual int GetSplitPosition() const { return 0; }
  virtual bool IsNotSideBySide() const { return true; }

  virtual void RememberReportedTransform();
  virtual CColorRasterImageDC& GetBackBuffer() { return backBuffer_; }
  virtual bool WasDrawn() const { return drawnOnce_; }
  virtual bool IsRightGranted(uint32_t right) const;
  virtual void ResetAlignment() {}
  virtual bool IsAlignmentIdentity() const { return true; }
  virtual void NudgeUp() {}
  virtual void NudgeDown() {}
  virtual void NudgeLeft() {}
  virtual void NudgeRight() {}
  virtual void NudgeShrink() {}
  virtual void NudgeGrow() {}
  virtual void SetAutoAlign(bool) {}
  virtual bool GetAutoAlign() const { return false; }
  virtual bool IsAnimating() const { return animation_ != nullptr; }
  virtual float GetPageRotation(int page) const;
  virtual bool HasRotatedPage();
  // Tell the owner which view is drawing.
  virtual void BeginAppDrawing();
  virtual void EndAppDrawing();
  virtual void SetBannerScale(float x, float y) {
    bannerScaleX_ = x;
    bannerScaleY_ = y;
  }
  virtual void GetBannerScale(float& x, float& y) const {
    x = bannerScaleX_;
    y = bannerScaleY_;
  }
  // Moves (animated, with a document) so that the world rectangle fills the device rectangle.
  virtual void ZoomToRect(const DLRect& world, const RECT& device);
  virtual void SetSelectionActive(bool on) { selectionActive_ = on; }
  virtual void ClearTextSelection();
  virtual bool IsSelectionActive() const { return selectionActive_; }
  // The current search hit: hit `index` of the page.
  virtual void SetTextSelection(int page, int index);
  virtual void GetTextSelection(bool& active, int& page, int& index) const;
  virtual void EnsureRectVisible(const DLRect& world);
  virtual bool IsRectVisible(const DLRect& world) const;
  virtual void SetTextVisible(bool visible);
  virtual bool IsTextVisible() const { return textVisible_; }
  virtual void ScrollToTop();
  virtual void ScrollToBottom();
  virtual void FinishAnimation();
  // Merges the banners to show and answers the document's merged banners; null without a
  // document.
  virtual ZODIsoBanners* GetScreenBanners();
  virtual void SetMonoRasterBackground(bool override, DLColor color);
  virtual bool GetMonoRasterOverride() const { return monoRasterOverride_; }
  virtual void GetMonoRasterBackground(DLColor& color) const { color = monoRasterColor_; }
  virtual void OnMonoRasterBackgroundChanged() {}
  virtual bool GetSmoothing() const { return smoothing_; }
  virtual void SetSmoothing(bool on) { smoothing_ = on; }
  virtual void DrawScreenBanners();
  virtual bool SyncDocumentLayers(ZODDocument* document, ZODLayerVisibilityTable& table, int page);
  virtual void ApplyDocumentSearch(int) {}
  virtual bool GetSmoothingWhileInteracting() const { return smoothingWhileInteracting_; }
  virtual void SetSmoothingWhileInteracting(bool on) { smoothingWhileInteracting_ = on; }
  virtual void SetCurrentPage(int page);
  virtual void SetChangemarkNumber(int) {}
  virtual void SetMarkupsChangedFlag(bool) {}
  virtual bool GetMarkupsChangedFlag() const { return false; }
  // The markup pick image of a markup view: its DC and image; none here.
  virtual HDC GetMarkupPickTarget(const RECT&, CRasterImage*& image) {
    image = nullptr;
    return nullptr;
  }
  virtual void DrawMarkups(ZODRenderer&, int, bool) {}
  virtual void BlitMarkupPickImage(HDC, const RECT&) {}
  virtual ZODMagnifier* GetMagnifierPart() { return nullptr; }
  virtual ZODLayerVisibilityTable& GetLayerTableFor(ZODDocument*) { return layers_; }

  // --- Outside the table ---
  // Stores the current view state as the current page's; false without a document or page.
  bool SavePageState();
  void GrowPageStates();
  void ClearPageCache();
  // Advances the animation to `now`; answers whether one was running.
  bool StepAnimation(DWORD now);
  // Takes over another view's settings, so that this one draws what it shows: owner, controller
  // and document (without registering with them), flags, timings, view states, layers, page,
  // highlights, text selection, colours, banner scale and the screen renderer's quality.
  virtual void CopyFrom(const ZODView& other);
  // The 24-bit pick value of the image at a device point, searching a little around paper
  // nobody drew on; kPickNothing outside the image or when nothing is near.
  static uint32_t PickColorAt(int x, int y, const CColorRasterImage& image);

 protected:
  static bool HasPixels(const CRasterImage& image) {
    return image.GetBits() != nullptr && image.GetWidth() > 0 && image.GetHeight() > 0;
  }
  // Main views own a magnifier view; the steps for the main view only test this.
  bool IsMainView() const { return magnifierView_ != nullptr; }
  // A page read a width at a time that was shown before the window had its size is fitted by
  // the first drawing: true once, for that drawing.
  bool TakeFitPending() { return std::exchange(fitPending_, false); }
  ZODView* GetMagnifierView() const { return magnifierView_; }
  CDLGDIPlusRenderer& GetOverlayRenderer() { return overlayRenderer_; }
  // The magnifier object a main view makes: a view that draws into its magnifier's frame.
  virtual std::unique_ptr<ZODView> NewMagnifier();
  // A magnifier view's drawing: the main view's page at the magnification into the frame on dc.
  static void DrawMagnified(ZODView& view, HDC dc);
  // Its first steps: a shown magnifier kept in the viewport, the view at its point and
  // magnification, marked drawing; null when the magnifier is not shown.
  static ZODMagnifier* BeginMagnified(ZODView& view);
  CDLUICallback* GetUICallback() const;
  CSettings* GetSettings() const;
  // The current page's extents under the view's layer table; null without them.
  const DLRect* GetPageExtents(int page) const;
  // The extents the view fits the page to: what the page shows (held in `visible`), or the
  // whole extents of a page read a width at a time; null without them.
  const DLRect* GetFittedExtents(int page, DLRect& visible) const;
  // What a whole-page render takes from its caller (ZODViewPageImage.cpp): the document (none:
  // the view's), a forced colour replacement (none: the view's when it is active and its
  // settings apply), whether the view's thin-line and monochrome settings apply, and whether
  // line weights are drawn.
  struct PageContentOptions {
    ZODDocument* document = nullptr;
    const DLColor* background = nullptr;
    const DLColor* collision = nullptr;
    bool viewSettings = false;
    bool lineweights = false;
  };
  // Begins the renderer on the image and draws the page's own content, greyed for a monochrome
  // view when the view's settings apply; the markups are the caller's.
  void RenderPageContent(CDLGDIPlusRenderer& renderer, CColorRasterImageDC& image, int page, ZODViewState& state,
                         ZODLayerVisibilityTable& table, const PageContentOptions& options);
  // The overlay over the back buffer; without page marks the markups, text highlights and the
  // search hit are left out (a picture that holds them already).
  void DrawOverlay(const RECT& local, bool pageMarks = true);
  void SendEvent(int code);

 private:
  friend class ZODMagView;


  // Drawing (ZODViewDrawing.cpp).
  void ChooseRenderer();
  bool NeedsFullRedraw();
  ZODStandardRenderer& ChosenRenderer();
  // Begins a renderer with the owner, the blockout opacity and the view's colour settings.
  void BeginRenderer(ZODStandardRenderer& renderer, HDC dc, CRasterImage* target, CColorRasterImageDC* pick,
                     ZODViewState* state, ZODLayerVisibilityTable* layers);
  void DrawEmptyView(HDC dc);
  void DrawQuickPreview();
  // The page into the page image with its picks, then into the back buffer.
  void RenderCurrentPage();
  bool RenderPageImage();
  // Pictures of pages drawn before. What the page image shows goes among them before another
  // picture takes its place; a page shown again as it was drawn is copied from them (its picks
  // are then drawn when first asked for).
  ZODPictureInputs PictureInputs() const;
  void RememberShownPicture();
  void KeepShownPicture();
  bool TakeKeptPicture();
  void RefreshPicks();
  // What pages draw changed (settings, layers, the document): no kept picture shows it.
  void MarkDrawingChanged();
  void ReportViewChange();
  void ReportZoom();
  void BuildRasterPreview();
  // Navigation (ZODViewNavigation.cpp).
  void StartOpeningAnimation(int page, const DLRect* extents);
  void ApplyZoomRange();
  void ShowZoomWidthPage(int page, const DLRect* extents, bool backwards, const ZODViewState* leaving,
                         bool newSaved);
  // Settings (ZODViewSettings.cpp).
  // "R G B", each decimal or "0x" hexadecimal; a missing number is 0.
  static DLColor ParseMonoRasterColor(const DLString& text);
  void ResolveBackgroundColor();
  void ApplySmoothing(bool on);
  void SetColorSetting(int32_t key, bool on);
  void MarkPreviewsStale();
  bool IsZoomWidthPage(int page) const;
  // Images and printing.
  bool EncodeBackBuffer(bool jpeg, int quality, std::vector<uint8_t>& bytes);
  void BeginPrintRenderer(HDC dc, CRasterImage* target, ZODViewState& state, ZODLayerVisibilityTable& table);
  void DrawPrintBanners(const RECT& area, float resolution);
  bool ReadsOpaqueBannerText() const;
  void PrintDirect(HDC dc, const ZODPrintRequest& request);
  void PrintBanded(HDC dc, const ZODPrintRequest& request);

  CColorRasterImage spareImage_;
  ZODDrawableTool* tool_ = nullptr;  // not owned
  CDLGDIPlusRenderer screenRenderer_;
  ZODStandardQuickRenderer quickRenderer_;
  CDLGDIPlusRenderer overlayRenderer_;
  ZODViewState overlayState_;
  ZODController* controller_ = nullptr;  // not owned
  ZODMagnifier* magnifier_ = nullptr;    // the magnifier part of the owned magnifier
  ZODView* magnifierView_ = nullptr;     // the owned magnifier as a view
  std::unique_ptr<ZODView> ownedMagnifier_;
  ZODDocument* document_ = nullptr;  // not owned
  bool textVisible_ = true;
  bool interacting_ = false;
  bool quickThisDraw_ = false;
  bool quickLastDraw_ = false;
  DWORD drawStart_ = 0;
  int32_t lastFullDrawTime_ = 0;
  int32_t quickQuitTime_ = 50;
  ZODViewState state_;
  std::vector<std::unique_ptr<ZODViewState>> pageStates_;
  std::vector<bool> pageStateSaved_;
  ZODLayerVisibilityTable layers_;
  int currentPage_ = -1;
  CColorRasterImageDC pageImage_;
  bool pageImageLevelsStale_ = true;
  CColorRasterImageDC pickImage_;
  ZODViewState lastDrawnState_;
  bool pageImageValid_ = false;
  CColorRasterImageDC backBuffer_;
  bool highlightsShown_ = true;
  bool hasHighlights_ = false;
  std::vector<ZODTextHighlight> highlights_;
  int32_t lastDrawTime_ = 0;
  bool selectionActive_ = false;
  int selectionPage_ = -1;
  int selectionIndex_ = -1;
  std::unique_ptr<ZODAnimateEvent> animation_;
  bool backgroundOverride_ = false;
  DLColor backgroundColor_;
  DLColor collisionColor_;
  bool pageExtentsKnown_ = false;
  bool forceFullRedraw_ = false;
  float lastReportedZoom_ = 0.0f;
  float smallestShown_ = 100.0f;
  float largestShown_ = 1000000.0f;
  bool fitPending_ = false;
  DLMatrix pageImageMatrix_;
  DLMatrix previewMatrix_;
  CColorRasterImageDC previewImage_;
  bool previewStale_ = true;
  bool pageShownBefore_ = false;
  bool backgroundResolved_ = false;
  bool pageDrawsExtentsBorder_ = false;
  bool drawnOnce_ = false;
  float lastReportedTransform_[6];
  bool highlightMode_ = false;
  float bannerScaleX_ = 1000.0f;
  float bannerScaleY_ = 1000.0f;
  bool monoRasterOverride_ = false;
  DLColor monoRasterColor_;
  bool smoothing_ = true;
  bool smoothingWhileInteracting_ = false;
  std::vector<std::unique_ptr<CColorRasterImage>> thumbnails_;
  bool thumbnailsPending_ = false;
  int thumbnailSize_ = 0;
  ZODStandardPrintRenderer printRenderer_;
  ZODPreviewImage printPreview_;
  float printScale_ = 1.0f;
  float secondPrintScale_ = 1.0f;
  bool printing_ = false;
  ViewRecord viewRecord_{};
  ZODPagePictures keptPictures_;
  std::optional<ZODPagePictures::Picture> shownPicture_;
  uint64_t drawingGeneration_ = 0;
  // GoToPage applies the render settings for the new page; nothing changed for pages drawn before.
  bool pageChanging_ = false;
  bool picksStale_ = false;
};

}  // namespace OXU
