// The controller of the display-list triad: beside a document and its view, it owns every view
// tool, keeps one current and hands it the pointer, wheel and key input of the drawing window;
// it carries the view operations the control and its bars ask for (paging, scrolling, fit and
// zoom, rotation, copying text, display switches, hit information, stepping through search hits,
// bookmarks) and the state of the view commands.
//
// Operations that touch the page first check that the view is ready: a view is attached, a page
// is shown and its extents are known. Otherwise they do nothing or answer their neutral value.
// The markup hooks keep neutral answers here; the markup controller gives them meaning.
//
// Files: this one's lifecycle, tools and input (ZODController.cpp); pages, scrolling, zoom,
// rotation, search hits and bookmarks (ZODControllerNavigation.cpp); command states, display
// switches, hit information, text and measurements (ZODControllerCommands.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "displaylist/document/ZODAbstractObject.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "platform/wintypes.h"

namespace OXU {

class IRedlineableController;
class IRedlineableView;
class ZODBookMark;
class ZODDocument;
class ZODRedlineDocument;
class ZODElement;
class ZODMouseTool;
class ZODView;
class ZODViewState;
class CRedlineElement;
struct HitRegion;

// A rotation in radians brought into [0, 2 pi) with a nudge of 1e-6, so that whole turns land on
// 0; and the same from degrees.
float NormalizeRotation(float radians);
float NormalizedRotation(float degrees);

class ZODController : public ZODAbstractObject {
 public:
  // Tool ids of the viewing and measuring tools.
  enum ToolId : int {
    kToolSelect = 1,
    kToolPan = 2,
    kToolZoom = 3,
    kToolRotate = 4,
    kToolMagnifier = 5,
    kToolCalibrate = 6,
    kToolMeasureLine = 7,
    kToolMeasurePolygon = 8,
    kToolMeasureRect = 9,
    kToolPrintRegion = 29,
    kToolSlideZoom = 30,
    kToolMeasureCount = 32,
    kToolAlign = 34,
    kToolMeasurePolyline = 35,
    kToolCopyRegion = 36,
    kToolMeasureCircle = 37,
  };
  // Document rights the controller asks for.
  enum Right : uint32_t { kRightPrint = 1, kRightMeasure = 4, kRightCopy = 8 };
  // Host events the controller sends (the parameter is the view).
  enum Event : int { kEventRedraw = 6, kEventMeasurementChanged = 14, kEventToolChanged = 15, kEventContextMenu = 22 };
  // Answers of GetCommandState.
  enum CommandState : int { kNo = 1, kYes = 2 };
  // What GetEntityInfo found: a hyperlink or logo, a block's attribute, or a markup.
  enum HitKind : int { kHitNothing = 0, kHitLink = 2, kHitAttribute = 3, kHitMarkup = 4 };

  // The measurement results in page coordinates, as the measuring tools write them.
  struct MeasurementResults {
    double length = 0, angle = 0, x = 0, y = 0, width = 0, height = 0, total = 0, area = 0;
    int pointCount = 0;
  };

  ZODController();
  ~ZODController() override;
  ZODController(const ZODController&) = delete;
  ZODController& operator=(const ZODController&) = delete;

  // --- Object and view ---
  int GetKind() const { return 2; }
  virtual void AttachView(ZODView* view);
  virtual void DetachView(ZODView* view);
  virtual ZODView* GetView() const { return view_; }
  // The document shown by the attached view; null without one.
  ZODDocument* GetDocument() const;
  virtual void RedrawView(bool invalidate);
  // A view is attached, a page is shown and its extents are known.
  bool IsViewReady() const;

  // --- Pages (ZODControllerNavigation.cpp) ---
  virtual void GotoPageInViewport(int page, const RECT& rect);
  virtual void GotoPage(int page);
  virtual int GetCurrentPage() const;
  virtual int GetPageCount() const;
  virtual void NextPage(bool wrap);
  virtual void PreviousPage(bool wrap);
  virtual void GetPageLabel(int page, DLString& text) const;
  virtual bool IsPageMonochrome(int page) const;
  // Mirrors a scanned page's raster (horizontally when asked, else vertically); pages drawn in
  // world coordinates are left alone.
  virtual void FlipRaster(bool horizontal, int page);
  virtual bool HasRasterWorldspace(int page) const;
  virtual bool IsModelPage(int page) const;

  // --- Pointer, wheel and key input, in window pixels ---
  // The modifier keys (MK_SHIFT, MK_CONTROL) of the event the drawing window delivers next; the
  // tool sees them with that event and every one after until they are set again.
  void SetInputKeys(UINT keys) { inputKeys_ = keys; }
  virtual void OnMouseMove(int x, int y);
  virtual void OnLButtonDown(int x, int y);
  virtual void OnLButtonUp(int x, int y);
  virtual void OnRButtonDown(int x, int y);
  virtual void OnRButtonUp(int x, int y);
  virtual void OnMButtonDown(int x, int y);
  virtual void OnMButtonUp(int x, int y);
  virtual void OnLButtonDblClk(int x, int y);
  virtual void OnWheelUp();
  virtual void OnWheelDown();
  virtual void OnCommand(int code, int arg);
  virtual void OnCommandUp(int code, int arg);
  // The drawing window lost the pointer (capture taken, window left) with a button held: the
  // current tool ends its gesture without a result.
  virtual void OnPointerLost();
  // Interactive drawing (a scroll-bar thumb drag, for one): the view draws in its quick mode
  // until EndInteractive, which redraws it. Nothing while no page is shown.
  virtual void SetInteractive(bool on);
  virtual void EndInteractive();

  // --- Scrolling (ZODControllerNavigation.cpp) ---
  virtual void ScrollDown();
  virtual void ScrollUp();
  virtual void PageDown();
  virtual void PageUp();
  virtual void ScrollLeft();
  virtual void ScrollRight();
  virtual void PageLeft();
  virtual void PageRight();
  // To a scroll-bar position: a fraction of the page's extent.
  virtual void ScrollToVertical(float position);
  virtual void ScrollToHorizontal(float position);
  // The visible part of the current page as fractions of the page (0 the top or left edge, 1
  // the bottom or right); the outputs stay as they were without a view state.
  virtual void GetVisibleExtent(float& vStart, float& vEnd, float& hStart, float& hEnd) const;
  virtual void SetPageScrollMode(bool on) { pageScrollMode_ = on; }
  virtual bool GetPageScrollMode() const { return pageScrollMode_; }

  // --- Tools ---
  virtual void SetMouseTool(int id);
  virtual int GetMouseTool() const;
  virtual int GetCursorId() const;
  virtual void SelectTool(int id);
  virtual void ResetTools();
  virtual void RestorePreviousTool() { SetMouseTool(previousToolId_); }
  ZODMouseTool* GetCurrentTool() const { return currentTool_; }
  // The member tool of an id, null for ids the controller has no tool for.
  ZODMouseTool* FindTool(int id) const;

  // --- Rotation, zoom and regions (ZODControllerNavigation.cpp) ---
  virtual void SetRotation(float degrees);
  virtual float GetRotation() const;
  virtual void SetZoom(float factor, float percent);
  virtual float GetZoomPercent(float factor) const;
  virtual float GetRasterZoom() const;
  virtual float GetUnitFactor(int divisor) const;
  virtual void ZoomCommand(int code);
  virtual void ShowRegion(const DLPoint& centre, float width, float height, float degrees, float zoom,
                          const RECT& viewport, bool rememberTransform, bool keepZoom);
  virtual void GetViewState(ZODViewState& state, int& page) const;
  virtual void AnimatedGoto(const ZODViewState& state, int page);
  virtual const DLRect* GetPageExtents() const;

  // --- Search hits and bookmarks (ZODControllerNavigation.cpp) ---
  virtual bool FindNext();
  virtual bool FindPrevious();
  virtual void GotoBookMark(const ZODBookMark* bookmark);

  // --- Command states and display switches (ZODControllerCommands.cpp) ---
  virtual void GetCommandState(int code, int& enabled, int& active) const;
  virtual void SetLayerVisible(int layer, bool visible);
  virtual bool IsLayerVisible(int layer) const;
  virtual void ClearBackgroundColor();
  virtual void SetBackgroundColor(uint32_t background, uint32_t collision);
  virtual bool GetBackgroundColor(DLColor& background, DLColor& collision) const;
  virtual void SetDrawMonochrome(bool on);
  virtual bool GetDrawMonochrome() const;
  virtual void SetThinLinesOnly(bool on);
  virtual bool GetThinLinesOnly() const;
  virtual void SetShowLineweights(bool on);
  virtual bool GetShowLineweights() const;

  // --- Document and page information (ZODControllerCommands.cpp) ---
  virtual void GetDocumentName(DLString& text) const;
  virtual DLString GetPageStatistics() const;
  virtual bool GetLayerInfo(int index, int& layer, DLString& name, bool& onByDefault, bool& visible) const;
  // What lies under a window pixel: a link, a logo or a block attribute here, a markup in the
  // markup controller. The texts point into the controller and stay valid until the next call;
  // null where the thing has no such text.
  struct EntityInfo {
    const char16_t* author = nullptr;
    int32_t creationTime = 0;
    int32_t modificationTime = 0;
    const char16_t* hyperlink = nullptr;  // a page link of type 1, a markup's hyperlink
    const char16_t* comment = nullptr;
    const char16_t* label = nullptr;  // a markup's title
    const char16_t* value = nullptr;  // a markup's note comment
    const char16_t* state = nullptr;
    const char16_t* category = nullptr;
    const char16_t* measurement = nullptr;
    CRedlineElement* element = nullptr;
    const HitRegion* hit = nullptr;
    int kind = kHitNothing;
  };
  // False, with the outputs as they were, when nothing is there.
  virtual bool GetEntityInfo(int x, int y, EntityInfo& info);
  // The page entity at the pixel; Shift and Ctrl of the input event being handled choose among
  // entities that share it.
  virtual const HitRegion* HitTest(int x, int y) const;
  // Document text lies under the pixel.
  virtual bool IsOverText(int x, int y) const;
  virtual bool IsWordRange(int start, int end, int page);
  virtual bool IsLineRange(int start, int end, int page);
  virtual bool GetWordBounds(int position, int page, int& first, int& last);
  virtual bool GetLineBounds(int position, int page, int& first, int& last);

  // --- Measurements (ZODControllerCommands.cpp) ---
  virtual double GetMeasuredLength() const;
  virtual void GetMeasurementValues(double& length, double& angleDegrees, double& x, double& y, double& width,
                                    double& height, double& total, double& area, int& pointCount) const;
  virtual MeasurementResults& GetMeasurementResults();
  // The length on the screen, in inches at `screenDpi`, of one page unit; 0 without a page.
  virtual double GetScaleToDevice(float screenDpi) const;
  // The inches one unit of the current page stands for (1 without a page that says).
  double GetPageUnitInches() const;
  // The page length of one picture pixel at `dpi` dots per inch on the current page.
  double PageLengthForDpi(int dpi) const;
  // Zooms so that one page unit is `scale` inches long on the screen.
  virtual void SetScaleToDevice(float scale, float screenDpi);
  virtual void NotifyMeasurementChanged();
  virtual int GetMeasurePointCount() const { return static_cast<int>(measurePoints_.size()); }
  virtual void ClearMeasurePoints();
  virtual void RemoveLastMeasurePoint();
  virtual std::vector<DLPoint>& GetMeasurePoints() { return measurePoints_; }
  virtual void AddMeasurePoint(const DLPoint& point);
  virtual void SetLastMeasurePoint(const DLPoint& point);
  // The host forbids pictures of the document on the clipboard.
  void SetClipboardImagesDisabled(bool on) { clipboardImagesDisabled_ = on; }
  bool AreClipboardImagesDisabled() const { return clipboardImagesDisabled_; }
  virtual void SetSnapEnabled(bool on) { snapEnabled_ = on; }
  virtual bool IsSnapEnabled() const { return snapEnabled_; }

  // --- Compare hooks (the compare controller gives them meaning) ---
  virtual void SetCompareMode(int) {}
  virtual int GetCompareMode() const { return 5; }
  virtual void AlignByPoints(const DLPoint*, int) {}
  virtual void NudgeUp() {}
  virtual void NudgeDown() {}
  virtual void NudgeLeft() {}
  virtual void NudgeRight() {}
  virtual void NudgeShrink() {}
  virtual void NudgeGrow() {}

  // --- Host notifications and hover ---
  // Engine event 6 with the view, through the application's callback.
  virtual void NotifyRedraw();
  // Every tool calls it when it draws; the markup layer tells the application whether the view
  // holds highlights.
  virtual void NotifyMarkupHover() {}
  virtual void ClearHover();
  // The page entity a click marked (a block attribute) and the pick value it was found by.
  virtual void SetHover(ZODElement* entity, int value);
  ZODElement* GetHover() const { return hovered_; }
  int GetHoverValue() const { return hoverValue_; }
  // Engine event `code` with the view; nothing without a callback.
  void SendEvent(int code) const;

  // --- Markup hooks (neutral here) ---
  virtual int GetSelectedMarkupCount() { return 0; }
  virtual int GetSelectedMarkupCountOnPage() { return 0; }
  virtual void NotifyMarkupsChanged() {}
  virtual void BeginTextEdit(CRedlineElement*) {}
  virtual CRedlineElement* GetEditedElement() { return nullptr; }
  virtual void EndTextEdit() {}
  // The picture and the stamp template the host chose for the raster and stamp tools.
  virtual void GetPendingRasterFile(DLString&) {}
  virtual void GetPendingStampTemplate(DLString&) {}
  virtual CRedlineElement* HitTestMarkup(int, int, bool&) { return nullptr; }
  virtual void PlaceTextCaret(const DLPoint&, bool) {}
  virtual void ClearMarkupSelection() {}
  // Brings the view to the changemark of that place in the application's changemark list; the
  // two flags choose what the host is told (an entry of a new changemark waits for its note).
  virtual void ShowChangemarkEntry(int, int, int) {}
  virtual ZODRedlineDocument* GetActiveRedlineDocument() { return nullptr; }
  virtual void SetFontSize(float, bool) {}
  virtual CRedlineElement* HitTestOwnMarkup(int, int, bool&) { return nullptr; }
  virtual CRedlineElement* HitTestActiveMarkup(int, int, bool&) { return nullptr; }
  virtual bool HasNoteOrHyperlink(CRedlineElement*) { return false; }
  virtual bool IsBlockout(CRedlineElement*) { return false; }
  virtual bool IsChangemark(CRedlineElement*) { return false; }
  virtual int GetChangemarkIndex(CRedlineElement*) { return 0; }
  virtual const char16_t* GetHyperlinkText(CRedlineElement*) { return nullptr; }
  virtual void SetMarkupsDirty(bool) {}
  virtual IRedlineableView* GetRedlineableView() { return nullptr; }
  virtual IRedlineableController* GetRedlineableControllerInterface() { return nullptr; }
  // A signature markup that a click may sign (none here).
  virtual bool IsUnsignedSignature(CRedlineElement*) { return false; }
  virtual void SetActiveSignature(CRedlineElement*) {}
  virtual void ReportMarkupEntity(CRedlineElement*) {}

 protected:
  bool IsMeasurementTool(int id) const;
  // The animated move of the view state to `target` on the current page, or the change at once
  // before the view's first drawing.
  void MoveViewTo(ZODViewState& target);
  ZODViewState* GetViewStatePtr() const { return viewState_; }
  bool HasNoPage() const { return noPage_; }
  // The texts GetEntityInfo hands out, one string each.
  enum EntityTextSlot : int {
    kEntityLabel, kEntityValue, kEntityLink, kEntityAuthor, kEntityComment, kEntityState, kEntityCategory,
    kEntityMeasurement, kEntitySlotCount
  };
  DLString& EntityText(EntityTextSlot slot) { return entityTexts_[slot]; }
  // Text ready for the clipboard: unnamed characters replaced, punctuation folded.
  DLString CopyableText(const DLString& text) const;
  // The tool SelectTool chose; never null.
  void SetCurrentTool(ZODMouseTool* tool) { currentTool_ = tool; }

 private:
  void ChangeToolTo(int id);
  bool MayScrollDown();
  bool MayScrollUp();
  void ScrollBy(int dx, int dy);
  void KeepPageInView();
  bool IsZoomWidthPage(int page) const;
  float UnitScale() const;
  bool FindHit(bool forward);

  bool noPage_ = true;
  ZODView* view_ = nullptr;            // not owned
  ZODViewState* viewState_ = nullptr;  // the view's, not owned
  ZODMouseTool* currentTool_ = nullptr;
  UINT inputKeys_ = 0;
  std::vector<std::unique_ptr<ZODMouseTool>> tools_;
  std::array<DLString, kEntitySlotCount> entityTexts_;
  ZODElement* hovered_ = nullptr;  // not owned
  int hoverValue_ = 0;
  MeasurementResults results_;
  bool snapEnabled_ = false;
  bool clipboardImagesDisabled_ = false;
  std::vector<DLPoint> measurePoints_;
  int previousToolId_ = kToolSelect;
  bool pageScrollMode_ = false;
};

}  // namespace OXU
