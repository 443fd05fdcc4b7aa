// The viewer control: the ActiveX control object that libOrlixClientX.so serves. It owns the
// control services (triad manager, parameters, errors, file manager), creates its window and
// child windows in a fixed order, opens and closes documents on its `Filename`, and is the host
// of its display-list engine (the engine's callbacks, the generator's reports, the secure
// container's byte ranges).
//
// The class is spread over files by concern:
//   COrlixXView.cpp                 construction, final construction, release, owner answers
//   COrlixXViewLifeCycle.cpp        window creation, child windows, initialisation, destruction
//   COrlixXViewDocuments.cpp        opening and closing documents
//   COrlixXViewMembers.cpp          the automation members of the document and its names
//   COrlixXViewModule.cpp           the module, its class factories and exported entry points
//   COrlixXViewMessages.cpp         the window message map and painting
//   COrlixXViewEngineEvents.cpp     engine events and the private window messages
//   COrlixXViewEngineCallbacks.cpp  the engine's and the generator's questions
//   COrlixXViewLinks.cpp            opening links
//   COrlixXViewPublish.cpp          the output-file check, saving the view
//   COrlixXViewExports.cpp          the publish commands and the PDF, TIFF and CSF export members
//   COrlixXViewCustomisation.cpp    the host's control sets, command states, rights, view pins
//   COrlixXViewTextCompare.cpp      the text compare panes, their split and their progress
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <set>
#include <vector>

#include "OrlixClientXView_1.h"
#include "control/ControlMarkupOwner.h"
#include "control/ControlMarkupPropsOwner.h"
#include "control/ControlScrollBarOwner.h"
#include "control/ControlNavigationBarOwner.h"
#include "control/ControlTaskBarOwner.h"
#include "control/ControlRedactionBarOwner.h"
#include "control/ControlMeasureBarsOwner.h"
#include "control/ControlMarkupToolsBarOwner.h"
#include "control/ControlCompareBarOwner.h"
#include "control/ControlFindBarOwner.h"
#include "control/ControlInfoAndSplashOwner.h"
#include "control/ControlLayersOwner.h"
#include "control/ControlChangemarkPanelOwner.h"
#include "control/ControlPanelOwner.h"
#include "control/ControlBannerBarOwner.h"
#include "control/ControlTextCompareOwner.h"
#include "control/ControlUIStates.h"
#include "control/ViewerIntegrationOwner.h"
#include "control/automation/CDocumentSource.h"
#include "control/automation/COxAnswers.h"
#include "control/services/CProxy_IOrlixClientXIntegrationFileIOEvents.h"
#include "control/services/IControlOwner.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/IAppController.h"
#include "foundation/DLString.h"
#include "foundation/LogEvents.h"
#include "generator/IGeneratorReport_Callback.h"
#include "platform/com/ole/ControlBase.h"
#include "ui/customisation/extensibility/Extension.h"
#include "ui/customisation/extensibility/ImagePath.h"
#include "ui/customisation/extensibility/Theme.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/customisation/options/ChangemarkManager.h"
#include "ui/shell/CKestrolinInfo.h"
#include "ui/shell/FocusBand.h"
#include "ui/shell/CWaitOnCompleteXDLDlg.h"
#include "ui/shell/COXViewStateManager.h"
#include "ui/tasks/CRedactScriptEditorDlg.h"
#include "ui/shell/ScreenCaptureGuard.h"

namespace OXU {

class CControlParameters;
class COXControlContainer;
class CDLOXElaborateDocument;
class CDLOXErrorManager;
class CDocumentDrawingWnd;
class KeystrokeHandler;
class CChangemarkPanel;
class CFocusViewDlg;
class CMrkEntityManager;
class CMrkPropsCtrl;
class CRedlineStampElement;
class CRedlineTextElement;
class CSettings;
class CTextCompareContainerCtrl;
class CTextCompareResizeCtrl;
class ZODCompareController;
class ZODCompareView;
class ListenerRequests;
class MeasurementManager;
class ControlMeasurementHost;
class ControlExportHost;
class ControlPrintHost;
class ZODPrintCtrl;
class CAdvPrintSettings;
class CAdvPrinterInfo;
class COXExportSettings;
class ZODExportManager;
class ZODFileIO;
class ZODHorScrollCtrl;
class CNavToolsCtrl;
class CTaskbarCtrl;
class CRedactionbarCtrl;
class CMrkbarCtrl;
class CLeftColumnBar;
class CMeasurebarCtrl;
class CTakeoffbarCtrl;
class CMeasureResultsCtrl;
class CFindbarCtrl;
class ZODCompareCtrl;
class CInfobarCtrl;
class CPanelContainerCtrl;
class CPanelToggleCtrl;
class ZODSplashCtrl;
class ZODBannerCtrl;
class ZODVertScrollCtrl;
class ZODIntegrationManager;
class ZODIsoBanners;
class ZODMarkupManager;
class CScriptRecordingSession_LogEvent;
class ZODTriadManager;

// The module that holds the control's own resources and registration: this library.
HMODULE ControlModule();

// The product's display name, as the activity log and the information pages know it.
constexpr const char16_t* kProductName = u"Orlix! Client 1";

// The private window messages of the control window.
constexpr UINT kEngineEventMessage = WM_USER + 101;
constexpr UINT kXdlPartArrivedMessage = WM_USER + 103;
constexpr UINT kResolveStampTokensMessage = WM_USER + 104;
constexpr UINT kEditMarkupTextMessage = WM_USER + 105;
constexpr UINT kCustomButtonMessage = WM_USER + 107;
constexpr UINT kCustomContextMenuMessage = WM_USER + 108;

// The notification listener's events.
constexpr int kListenerDocClosed = 0;
constexpr int kListenerDocLoaded = 1;
constexpr int kListenerViewerClosed = 7;
constexpr int kListenerDocSentToPrinter = 8;

// What the control reaches through its own automation interface: every host entry point and
// internal path share one body.
using OrlixClientXViewBase = com::ControlBase<class COrlixXView, IOrlixClientXView_1Defaults,
                                              &OrlixClientXView_1ClassInfo>;

class COrlixXView final : public CDLUICallback,
                          public IAppController,
                          public CSCFReadingCallback,
                          public IGeneratorReport_Callback,
                          public OrlixClientXViewBase,
                          public IControlOwner,
                          public IDocumentSourceControl,
                          public IPrintScreenProtectedWindow {
 public:
  COrlixXView();
  ~COrlixXView() override;

  // ---- life cycle (COrlixXView.cpp, COrlixXViewLifeCycle.cpp)
  HRESULT FinalConstruct();
  // WM_CREATE: 0, or E_OUTOFMEMORY when the theme path could not be made.
  LRESULT OnCreate();
  void CreateChildWindows();
  void FinishInitialisation();
  // WM_DESTROY, after the window left the clipboard-viewer chain.
  void OnDestroy();
  // ---- the focused review (COrlixXViewFocusedReview.cpp)
  // A new review for the document the triad just made: its progress starts again.
  void CreateFocusViewDialog() override;
  void EndFocusedReview() override;
  HRESULT ShowFocusedReview() override;
  // The review runs modally while a document is open; the view is drawn again after it.
  void ShowFocusViewDialog();
  // The child windows placed by their thickness; the document drawing window takes the rest
  // (COrlixXViewLayout.cpp).
  void LayoutChildWindows();
  // Gives the keys to the document drawing window when it is shown and enabled.
  void FocusDocumentWindow();
  // A child window took the focus: the container that owns it, and the window, are noted.
  void RememberFocus(HWND window);
  // F6, Shift+F6, Ctrl+F and Ctrl+digit on their release (every key press is noted for it), after
  // the host had the key; true when taken.
  bool OnNavigationKeyUp(const MSG& message);
  // The next container of the focus order after the one holding `from` that has an active
  // control gets the focus (the one before it, backwards); null when the walk comes back (the
  // focus stays).
  HWND CycleFocus(HWND from, bool backwards = false);
  // The containers that F6 walks, in their fixed order; made once the children exist.
  void BuildFocusOrder();
  // The container of the focus order whose window is an ancestor of `window` (not the window
  // itself); null for a window outside the control or in no such container.
  COXControlContainer* FindOwningContainer(HWND window) const;
  const std::vector<COXControlContainer*>& FocusOrder() const { return focusOrder; }
  // The scroll bars' customisation pass and thumbs; RefreshScrollBars also repaints them.
  void RefreshScrollBars();
  void UpdateScrollBars();
  // The child containers in the order they were made.
  const std::vector<COXControlContainer*>& Containers() const { return containers; }
  const RECT& GetDocumentArea() const { return documentArea; }

  // ---- opening and closing (COrlixXViewDocuments.cpp)
  bool OpenDocument(bool unused);
  bool ResolveSourceFile(DLString& source, DLString& kind, const uint8_t*& buffer, uint64_t& size, DLString& title,
                         bool& streamFlag);
  void GetSourceExtension(const DLString& source, DLString& kind);
  bool IsFileNameSet(const DLString& name);
  bool CloseDocument(bool force) override;
  void OnDocumentOpened();
  void OnDocumentClosed();
  void ClearDocumentState();
  void ApplyDocumentSettings();
  // `loadfitwidth` or `fitmode` 1 fit the width, `fitmode` 2 the whole page.
  void ApplyFitMode();
  // Set by an open: the fit is applied again once the view has shown its first page.
  bool fitOnFirstPage = false;
  // The changemark or checkview that the parameters name, opened after an open.
  void OpenNamedChangemark();
  // Reads the address of the page that holds the control, and its folder.
  void ReadHostPageAddress();
  // Sets `inHtmlPage` when the client site's container is a page.
  void DetectHtmlHost();
  // The control's own `put_Filename`, as internal paths call it.
  void PutFilename(const DLString& name);
  DLString GetUserName();
  // Whether the tool may be chosen now: its command is available, and the stamp (38) and
  // signature (55) tools have what they place.
  bool CanUseMouseTool(int tool);
  // A tool that may be chosen becomes the stored tool and, with a document open, the
  // controller's.
  void SetMouseTool(int tool);
  // The tool in use (the one the MouseTool member answers) measures (IsMeasureTool).
  bool IsMeasureToolActive();

  // ---- automation members (COrlixXViewMembers.cpp)
  HRESULT get_Filename(BSTR* result) override;
  HRESULT put_Filename(BSTR value) override;
  HRESULT get_SRC(BSTR* result) override;
  HRESULT put_SRC(BSTR value) override;
  HRESULT get_DocID(BSTR* result) override;
  HRESULT put_DocID(BSTR value) override;
  HRESULT CloseFile() override;
  HRESULT get_VersionString(BSTR* result) override;
  HRESULT get_ErrorMessage(BSTR* result) override;
  HRESULT get_MrkReviewFilename(BSTR* result) override;
  HRESULT put_MrkReviewFilename(BSTR value) override;
  HRESULT get_MrkEditFilename(BSTR* result) override;
  HRESULT put_MrkEditFilename(BSTR value) override;
  HRESULT get_CompareFilename(BSTR* result) override;
  HRESULT put_CompareFilename(BSTR value) override;
  HRESULT CloseCompareFile() override;
  // ---- compare view (COrlixXViewCompare.cpp)
  HRESULT get_CompareViewMode(SHORT* result) override;
  HRESULT put_CompareViewMode(SHORT value) override;
  HRESULT get_CompareViewMixtureLevel(SHORT* result) override;
  HRESULT put_CompareViewMixtureLevel(SHORT value) override;
  HRESULT ClearCompareAlignment() override;
  HRESULT get_CompareViewHasBeenAligned(LONG* result) override;
  HRESULT get_CompareViewAttached(LONG* result) override;
  HRESULT get_CompareTotalPages(INT* result) override;
  HRESULT get_CompareCurrentPageNumber(INT* result) override;
  // A document is open and the view holds the compare document beside it.
  bool IsCompareViewShown();
  // The triad manager records the mode; the compare document is the active one in mode 6.
  void SetCompareViewMode(int mode);
  // After the compare document opened: the pan tool and the mode of the parameters.
  void ShowCompareDocument();
  // ---- the text compare panes (COrlixXViewTextCompare.cpp)
  // Shows or hides the panes and their resize bar, and lays the control out again.
  void ShowTextCompare(bool show);
  // The panes' height in pixels, kept as a share of the client height in the settings.
  void SetTextCompareSplit(int pixels);
  int GetTextCompareSplit();
  // The split follows the cursor at this screen y.
  void DragTextCompareSplit(int screenY);
  // The comparison of the panes goes, and the panes with it.
  void CloseTextCompare();
  HRESULT get_TotalPages(INT* result) override;
  HRESULT get_CurrentPageNumber(INT* result) override;
  HRESULT get_MouseTool(SHORT* result) override;
  HRESULT put_MouseTool(SHORT value) override;
  HRESULT put_CurrentPageNumber(INT value) override;
  HRESULT get_EnableNetworkCSF(VARIANT_BOOL* result) override;
  HRESULT put_EnableNetworkCSF(VARIANT_BOOL value) override;

  // ---- paging (COrlixXViewPaging.cpp)
  enum class PageStep { kTo, kNext, kPrevious };
  // To the page index (from 0), or one page on or back; false when the page does not exist or
  // could not be loaded (then the page shown before stays, and error 5 is shown).
  bool ChangePage(int index, PageStep how);
  bool GoToFirstPage();
  // The last page; in the compare modes that show both documents, the last page of both.
  bool GoToLastPage();
  HRESULT NextPage() override;
  HRESULT PreviousPage() override;
  // Page Down or Page Up pressed: presses of the same key waiting right behind this one are
  // taken with it, and the view moves once by them all, so that keys pressed faster than pages
  // draw load and draw only the page they lead to.
  void PageByKeys(PageStep how, UINT key);
  // Iteration 1 the first page with markups, 2 the next (wrapping to the first), 3 the previous
  // (wrapping to the last), 4 the last.
  HRESULT GotoMarkupPage(INT IterationType) override;
  // The document drawing window is invalidated and painted at once.
  void RedrawDocumentWindow();

  // ---- fitting, rotating and animation (COrlixXViewDisplayMembers.cpp)
  HRESULT Rotate90() override;
  HRESULT Rotate90Counterclockwise() override;
  HRESULT FitAll() override;
  HRESULT FitWidth() override;
  HRESULT get_AnimationTime(LONG* result) override;
  HRESULT put_AnimationTime(LONG value) override;

  // ---- line weights, quick redraws, animation, enhanced rendering, the extents lock, paging by
  // scrolling (COrlixXViewDisplaySwitches.cpp)
  HRESULT get_EnableLineWeights(LONG* result) override;
  HRESULT put_EnableLineWeights(LONG value) override;
  HRESULT get_ShowLineWeights(LONG* result) override;
  HRESULT put_ShowLineWeights(LONG value) override;
  HRESULT get_EnableQuickDraw(LONG* result) override;
  HRESULT put_EnableQuickDraw(LONG value) override;
  HRESULT get_EnableAnimation(LONG* result) override;
  HRESULT put_EnableAnimation(LONG value) override;
  HRESULT get_EnhancedRenderMode(LONG* result) override;
  // The parameter, the display setting and the view's renderers follow; the view is drawn anew.
  HRESULT put_EnhancedRenderMode(LONG value) override;
  HRESULT get_EnhancedRenderAvailable(LONG* result) override;
  HRESULT get_LockToZoomExtents(LONG* result) override;
  HRESULT put_LockToZoomExtents(LONG value) override;
  HRESULT get_AllowPageChangeOnDocumentScroll(LONG* result) override;
  HRESULT put_AllowPageChangeOnDocumentScroll(LONG value) override;
  HRESULT get_PagesRotatedByUser(LONG* result) override;
  // The application's display settings; null before the triad manager exists.
  CSettings* DisplaySettings();
  bool lockToZoomExtents = false;

  // ---- the background and monochrome drawing (COrlixXViewBackground.cpp)
  enum BackgroundMode { kBackgroundOwn = 0, kBackgroundBlack = 1, kBackgroundWhite = 2, kBackgroundGrey = 3 };
  // Gives the controller the colours of the mode; 0 without a controller, else 1.
  int SetBackgroundMode(int mode);
  // After an open: the mode `defaultbackgroundcolor` names, when the host's block gave it.
  void ApplyDefaultBackground();
  // After an open: the controller draws in monochrome exactly while `defaultmono` is on, and the
  // display setting follows.
  void ApplyDefaultMonochrome();
  // The background shortcut: the next mode of the cycle own, black, white, grey.
  void NextBackgroundMode();
  int GetBackgroundMode() const { return backgroundMode; }
  HRESULT get_BackgroundColor(SHORT* result) override;
  HRESULT put_BackgroundColor(SHORT value) override;
  HRESULT get_Monochrome(LONG* result) override;
  HRESULT put_Monochrome(LONG value) override;

  // ---- the viewport and page facts (COrlixXViewViewport.cpp)
  HRESULT GetCurrentViewportState(double* EyeX, double* EyeY, double* Width, double* Height, double* Rotation,
                                  LONG CoordSys) override;
  HRESULT GetCurrentViewportStateEx(IOxRealAnswer* EyeX, IOxRealAnswer* EyeY, IOxRealAnswer* Width,
                                    IOxRealAnswer* Height, IOxRealAnswer* Rotation, LONG CoordSys) override;
  HRESULT SetCurrentViewportState(double EyeX, double EyeY, double Width, double Height, double Rotation,
                                  LONG CoordSys) override;
  HRESULT GetOXPageInfo(LONG PageNumber, double* ToInchesScale, double* Width, double* Height, LONG* IsSingleRaster,
                        INT* SingleRasterDPI, LONG* IsMonochromeRaster, BSTR* PageName, BSTR* PageMetaData) override;
  HRESULT GetOXPageInfoEx(LONG PageNumber, IOxRealAnswer* ToInchesScale, IOxRealAnswer* Width, IOxRealAnswer* Height,
                          IOxBoolAnswer* IsSingleRaster, IOxRealAnswer* SingleRasterDPI,
                          IOxBoolAnswer* IsMonochromeRaster, IOxStringAnswer* PageName,
                          IOxStringAnswer* PageMetaData) override;

  // ---- what the user may reach, the rights and the view states (COrlixXViewCustomisation.cpp)
  HRESULT CtrlDisplayed(LONG ctrlID, LONG* pVal) override;
  HRESULT DisplayCtrl(LONG ctrlID, LONG show) override;
  HRESULT CtrlEnabled(LONG ctrlID, LONG* pVal) override;
  HRESULT EnableCtrl(LONG ctrlID, LONG enable) override;
  HRESULT AcceleratorKeyEnabled(LONG KeyID, LONG Shift, LONG* pVal) override;
  HRESULT EnableAcceleratorKey(LONG KeyID, LONG Shift, LONG enable) override;
  // Ids below 100 are the document's tool states, which this control does not keep.
  HRESULT UIStateEnabled(LONG StateID, LONG* pVal) override;
  HRESULT Undo() override;
  HRESULT Redo() override;
  HRESULT DeleteSelection() override;
  // A file form is refused while the host is untrusted.
  HRESULT ApplyUIAdjustment(BSTR AdjustData, LONG IsFile) override;
  HRESULT UIStateActive(LONG StateID, LONG* pVal) override;

  // ---- the switches of the control's own window (COrlixXViewWindowSwitches.cpp)
  HRESULT get_ShowAbout(LONG* result) override;
  HRESULT put_ShowAbout(LONG value) override;
  // The separate tool, view, page and find bars of earlier viewers: gone, so the switches keep
  // nothing (the first one reads as off).
  HRESULT get_DisplayToolbarTools(LONG* result) override;
  HRESULT put_DisplayToolbarTools(LONG value) override;
  HRESULT get_DisplayToolbarView(LONG* result) override;
  HRESULT put_DisplayToolbarView(LONG value) override;
  HRESULT get_DisplayToolbarPage(LONG* result) override;
  HRESULT put_DisplayToolbarPage(LONG value) override;
  HRESULT get_DisplayFindCtrl(LONG* result) override;
  HRESULT put_DisplayFindCtrl(LONG value) override;
  HRESULT get_DisplayLoadStatus(LONG* result) override;
  HRESULT put_DisplayLoadStatus(LONG value) override;
  HRESULT get_AllowDragAndDropFileOpen(LONG* result) override;
  HRESULT put_AllowDragAndDropFileOpen(LONG value) override;
  HRESULT get_EnableRightMouseButtonMenu(LONG* result) override;
  HRESULT put_EnableRightMouseButtonMenu(LONG value) override;
  HRESULT get_HasKeyboardFocus(LONG* result) override;
  // The style is a single one; setting it only brings the children into line.
  HRESULT get_ControlStyle(BSTR* result) override;
  HRESULT put_ControlStyle(BSTR value) override;
  // The identifier ControlInitialized carried.
  HRESULT get_ControlStyleEx(LONG* result) override;

  // The first built-in theme, then OrlixClientTheme.xml of the settings folder when it reads
  // (COrlixXViewWindowTheme.cpp); applied to the containers once initialised.
  void LoadWindowTheme();
  // ---- the theme and the extension (COrlixXViewTheme.cpp)
  // A theme from a file (0; refused while the host is untrusted), a text (1) or a built-in
  // theme's name (2). A theme that does not read leaves the current one and reports why; an
  // empty text changes nothing.
  HRESULT ApplyColorCustomization(BSTR ColorData, LONG DataSource) override;
  // The built-in themes' names joined by "<|>".
  HRESULT EnumerateSkinNames(BSTR* Names) override;
  // An extension from a file (refused while the host is untrusted) or a text. One that does not
  // read leaves the current one; one whose buttons or delegates fail adds nothing. Both report
  // why; an empty text changes nothing.
  HRESULT ApplyCustomButtons(BSTR ButtonData, LONG IsFile) override;
  // Applies a theme or extension that waited for the end of the initialisation; BaseException
  // when the extension fails (it then added nothing).
  void ApplyPendingCustomisation();
  // The drop-down part of a declared button (second parameter its xid).
  LRESULT OnCustomContextMenu(UINT message, WPARAM ignored, LPARAM controlId, BOOL& handled);
  // Untrusted hosts' documents name URLs and the control's own folder only.
  Extensibility::ImageSources CustomisationImageSources();
  HRESULT get_KLPrintingEnabled(LONG* result) override;
  HRESULT put_KLPrintingEnabled(LONG value) override;
  HRESULT get_KLMarkupEnabled(LONG* result) override;
  HRESULT put_KLMarkupEnabled(LONG value) override;
  HRESULT get_KLMeasurementEnabled(LONG* result) override;
  HRESULT put_KLMeasurementEnabled(LONG value) override;
  HRESULT get_KLCopyTextEnabled(LONG* result) override;
  HRESULT put_KLCopyTextEnabled(LONG value) override;
  HRESULT get_KLLayersEnabled(LONG* result) override;
  HRESULT put_KLLayersEnabled(LONG value) override;
  HRESULT get_KLBannerEditEnabled(LONG* result) override;
  HRESULT put_KLBannerEditEnabled(LONG value) override;
  HRESULT get_KLRepublishingEnabled(LONG* result) override;
  HRESULT put_KLRepublishingEnabled(LONG value) override;
  HRESULT get_KLMarkupEditEnabled(LONG* result) override;
  HRESULT put_KLMarkupEditEnabled(LONG value) override;
  HRESULT get_KLDownloadOriginalEnabled(LONG* result) override;
  HRESULT put_KLDownloadOriginalEnabled(LONG value) override;
  HRESULT get_KLSaveAsEnabled(LONG* result) override;
  HRESULT put_KLSaveAsEnabled(LONG value) override;
  HRESULT get_KLBurnInMrkEnabled(LONG* result) override;
  HRESULT put_KLBurnInMrkEnabled(LONG value) override;
  HRESULT get_KLDateExpiredEnabled(LONG* result) override;
  HRESULT get_KLPasswordProtectEnabled(LONG* result) override;
  // What the page facts members answer for a page (from 1); false, answering nothing, without
  // an open document or for a page it does not have.
  struct PageFacts {
    DLString name;
    double toInches = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool singleRaster = false;
    int rasterDpi = 0;
    bool monochromeRaster = false;
  };
  // What the control reads of the current page, with its number (from 1) and the page count.
  struct CurrentPageInfo : PageFacts {
    int pageNumber = 0;
    int totalPages = 0;
  };

  // ---- operations the members, the file manager and the integration share
  //      (COrlixXViewInternalOperations.cpp)
  // The control's file name, or the compare file's while the compare view shows it alone;
  // empty without a document.
  DLString GetCurrentFileName();
  // On with a document open whose printing or publishing is refused, or whose rights (or the
  // host) withhold copying; the drawing window paints accordingly.
  bool UpdateScreenCaptureProtection();
  // -1: every review file name joined; false without review markups or out of range (the name
  // emptied then).
  bool GetReviewMarkupFileName(int index, DLString& name);
  // False without a document or when the current page has no size.
  bool GetCurrentPageInfo(CurrentPageInfo& info);
  int GetIntegrationBookmarkCount();
  void MarkEditMarkupModified();
  // BurnInSuccess or BurnInFailure first when a markup is loaded, then PublishSuccess or
  // PublishFailure.
  void FirePublishResult(const DLString& name, int option, bool success);
  // The view's highlights and current hit go, and the search results of both documents.
  void ClearTextSearch();
  // The find bar is there and the shown document holds hits of a text search.
  bool HasTextSearchResults();
  // Null without the panel container.
  CChangemarkPanel* GetChangemarkPanel() const;
  // Whether a text search must load pages first: not for secured and display-list files, nor
  // when the text index holds every page.
  bool NeedsPageLoadForTextSearch();

  // ---- the document's content (COrlixXViewLayerMembers.cpp, COrlixXViewTextMembers.cpp,
  //      COrlixXViewLoaderMembers.cpp, COrlixXViewAppending.cpp)
  HRESULT GetLayerData(BSTR* LayerData) override;
  // Only a text of one character per layer: "0" hides, "1" shows, others leave the layer.
  HRESULT SetLayerData(BSTR LayerData) override;
  HRESULT GetNumberOfLayers(INT* pVal) override;
  HRESULT ShowLayerInfo() override;
  HRESULT GetLayerState(INT index, BSTR* Name, LONG* DefaultVisibility, LONG* CurrentVisibility) override;
  HRESULT SetLayerState(INT index, LONG CurrentVisibility) override;
  struct LayerEntry {
    int id = 0;
    DLString name;
    bool onByDefault = false;
    bool visible = false;
  };
  // The current page's layers as the view orders them, read again; true when their number or
  // any layer's visibility differs from the list kept before.
  bool RefreshLayerList();
  std::vector<LayerEntry> layerList;
  bool HasActiveDocument();
  // Page texts and selections need the copy right; damaged XML changes nothing.
  HRESULT TextSel_GetPageText(LONG Page, BSTR* Text) override;
  HRESULT TextSel_GetSelection(BSTR Options, BSTR* XML) override;
  HRESULT TextSel_SetSelection(BSTR XML) override;
  HRESULT TextSel_GetTermHits(BSTR Options, BSTR* XML) override;
  HRESULT TextSel_SetTermHits(BSTR XML) override;
  HRESULT ExportTextHits(BSTR Options, BSTR* XML, bool termHits);
  HRESULT ImportTextHits(BSTR XML, bool termHits);
  bool MayCopyText();
  // Each call steps to the next (previous) hit of the text; an empty text clears the search.
  HRESULT FindText(BSTR SearchString, LONG SearchForward, LONG MatchCase, LONG SearchPosition, BSTR SearchParams,
                   SHORT* result) override;
  // A text or case other than the last search's finds every hit of the active document anew;
  // true when a hit became current.
  bool FindDocumentText(const DLString& text, bool forward, bool matchCase, bool fromCurrentHit);
  HRESULT get_SearchText(BSTR* result) override;
  HRESULT put_SearchText(BSTR value) override;
  HRESULT ClearMrkUndoHistory() override;
  // The selection and the current page's text to the clipboard, each behind its command and the
  // host's BeforeCopy answer.
  HRESULT CopySelection() override;
  HRESULT CopyPageTextToClipboard() override;
  void Copy();
  // Copies what is selected and deletes it.
  void Cut();
  // Pastes the clipboard's markups, or its text into the edited markup text, when the host's
  // BeforePaste allows it; AfterPaste follows.
  void PasteCommand();
  // Fires BeforePaste with Continue preset to 1: true when the host left it above 0.
  bool HostAllowsPaste();
  HRESULT Paste() override;
  HRESULT PasteImageFromClipboard() override;
  // Control error 23 for the clipboard: its picture cannot be loaded.
  void ShowClipboardPictureNotLoaded();
  void CopyPageText();
  void RunCopy(int command, int controllerCode);
  // Types 0 to 2 name a loader's configuration key; type 3 and others answer nothing.
  HRESULT GetXRefPath(LONG PathType, BSTR* Path) override;
  // Refused for a URL and while the host is untrusted.
  HRESULT SetXRefPath(LONG PathType, BSTR Path) override;
  HRESULT GetXRefWarningLevel(LONG PathType, INT* Level) override;
  HRESULT SetXRefWarningLevel(LONG PathType, INT Level) override;
  HRESULT get_EmbeddedFileWarningLevel(INT* result) override;
  HRESULT put_EmbeddedFileWarningLevel(INT value) override;
  HRESULT GetDocumentExtension(BSTR Filepath, BSTR* Extension) override;
  // The content code of a file opened on its own (1 for a file that opened without one); 0 when
  // it cannot be asked. Refused to untrusted callers.
  HRESULT GetDocumentContent(BSTR Filepath, INT* Content) override;
  HRESULT GetDocumentLoaderInfo(BSTR* Info) override;
  // The loader named by a markup file's driver information; refused to untrusted callers.
  HRESULT GetMarkupLoaderInfo(BSTR MrkName, BSTR* Info) override;
  HRESULT get_FileIsQIV(LONG* result) override;
  HRESULT FormatEnabled(LONG FormatID, LONG* pVal) override;
  HRESULT FormatExtensions(LONG FormatID, BSTR* pVal) override;
  HRESULT FormatDescription(LONG FormatID, BSTR* pVal) override;
  // A value of a loader's configuration; writing saves the loader's file.
  bool GetLoaderParameter(const DLString& loader, const DLString& section, const DLString& key, DLString& value);
  bool SetLoaderParameter(const DLString& loader, const DLString& section, const DLString& key,
                          const DLString& value);
  // FileAppended or FileAppendFailure with the name as given.
  HRESULT AppendFile(BSTR Filename) override;
  bool AppendSource(const DLString& name);
  // Needs the download right; a named output only where the control may write.
  HRESULT ExtractEmbeddedFile(BSTR OutputName, LONG FileType, LONG Page, LONG index, LONG CreateTemp,
                              BSTR* ActualOutputName) override;
  // A copy of the open document's local file, with the download right, where the control may
  // write; the second asks the user for the place first.
  HRESULT DownloadOriginalToLocalFile(BSTR LocalFileName) override;
  // The `downloadoriginal` key: a host address for the original instead of the local copy.
  HRESULT get_DownloadOriginal(BSTR* result) override;
  HRESULT put_DownloadOriginal(BSTR value) override;
  void DownloadOriginalToLocalFile() override;
  // Pages and blocks count from 1; colours are names or RRGGBB (ParseBlockColor).
  HRESULT GetNumberOfBlocks(LONG PageNum, LONG* Count) override;
  HRESULT GetBlockAttributes(LONG PageNum, LONG BlockIndex, BSTR* Attributes) override;
  HRESULT SetBlockColor(LONG PageNum, LONG BlockIndex, BSTR Color, LONG ForceRedraw, LONG* Success) override;
  HRESULT ClearBlockColor(LONG PageNum, LONG BlockIndex, LONG ForceRedraw, LONG* Success) override;
  // The view shows the block scaled about its centre (0.001 to 1000 times its size).
  HRESULT ZoomToBlock(LONG PageNum, LONG BlockIndex, double ScaleFactor, LONG* Success) override;
  HRESULT DisplayBlockAttributes(LONG PageNum, LONG BlockIndex, LONG* Success) override;
  // The active document when it has that page and block; null otherwise.
  CDLOXElaborateDocument* BlockDocument(LONG page, LONG block);
  void RedrawBlocks();
  // Every file appended so far was a raster image.
  bool allAppendedRaster = true;

  // ---- the rights (COrlixXViewRights.cpp)
  // The rights of an open secured document, in the simple message box titled "Kestrolin
  // Settings".
  HRESULT ShowKestrolinSettings() override;
  void ShowRightsInformation();
  // The modal message box over the control's window.
  void ShowSimpleMessage(const DLString& title, const DLString& text);
  // A document is open and its rights can be asked.
  bool RightsKnown() const;
  // The document grants the right's bit and the host's flag is set.
  bool HostGrantsRight(uint32_t bit, bool hostFlag) const;
  HRESULT PutHostRight(bool CKestrolinInfo::LocalRights::*flag, LONG value);
  // Whether a member that hands out content may: the document grants the right and the host
  // has not withdrawn it. A refusal leaves the control's error.
  bool HostPermits(uint32_t bit, bool CKestrolinInfo::LocalRights::*flag);
  // Each runs only while its command is available, and answers S_OK either way.
  HRESULT get_NumberOfViewPins(INT* result) override;
  HRESULT AddViewPin() override;
  HRESULT NextViewPin() override;
  HRESULT PreviousViewPin() override;
  HRESULT ClearViewPins() override;
  HRESULT BackView() override;
  HRESULT ForwardView() override;
  HRESULT GetViewPinsInfo(INT* NumPins, INT* CurrentPinIndex) override;
  // The number of recorded view changes and the position among them, counted from 1.
  HRESULT GetAutoSavedViewStateInfo(INT* NumViewStates, INT* CurrentViewStateIndex) override;
  // ---- the side panel's width, the thumbnails' size, widgets on the screen
  // (COrlixXViewPanelMembers.cpp)
  // Opens panel 0 to 5 or closes the side panels (show 0, or another index); nothing while the
  // panel's command is unavailable or the host hid the panel.
  HRESULT SetDisplayPanel(LONG panelID, LONG show) override;
  // 1 while the side panels are open on that panel.
  HRESULT GetDisplayPanel(LONG panelID, LONG* pVal) override;
  HRESULT get_DisplayThumbnailPanel(LONG* result) override { return GetDisplayPanel(0, result); }
  HRESULT put_DisplayThumbnailPanel(LONG value) override { return SetDisplayPanel(0, value); }
  HRESULT get_DisplayChangeMarkReview(LONG* result) override { return GetDisplayPanel(1, result); }
  HRESULT put_DisplayChangeMarkReview(LONG value) override { return SetDisplayPanel(1, value); }
  HRESULT get_DisplaySearchAndReviewPanel(LONG* result) override { return GetDisplayPanel(2, result); }
  HRESULT put_DisplaySearchAndReviewPanel(LONG value) override { return SetDisplayPanel(2, value); }
  HRESULT get_TabbedPanelWidth(INT* result) override;
  // A width of 4 or less closes the side panel.
  HRESULT put_TabbedPanelWidth(INT value) override;
  HRESULT get_ThumbnailSize(INT* result) override;
  // Held to 20 to 700.
  HRESULT put_ThumbnailSize(INT value) override;
  // The thumbnails' size in the display settings and the parameters, as it is.
  void StoreThumbnailSize(int size);
  // The edge of the first widget with the customisation id: 0 top, 1 left, 2 right, 3 bottom.
  HRESULT GetCtrlScreenCoordinate(LONG ctrlID, LONG TargetPos, INT* pVal) override;
  HRESULT GoToViewPin(INT PinIndex) override;
  // While the view only redraws itself, nothing is recorded; see COXViewStateManager.
  void RecordViewHistory();
  CUICustomizationManager* GetCustomization() const { return customization.get(); }
  CKestrolinInfo* GetRightsInfo() const { return rightsInfo.get(); }

  // ---- the host's switches of user functions (COrlixXViewPermissions.cpp)
#define OXU_PERMISSION_MEMBERS(Name)                  \
  HRESULT get_Allow##Name(LONG* result) override; \
  HRESULT put_Allow##Name(LONG value) override;
  OXU_PERMISSION_MEMBERS(FileOpen)
  OXU_PERMISSION_MEMBERS(Printing)
  OXU_PERMISSION_MEMBERS(Markup)
  OXU_PERMISSION_MEMBERS(Measurement)
  OXU_PERMISSION_MEMBERS(Layers)
  OXU_PERMISSION_MEMBERS(Find)
  OXU_PERMISSION_MEMBERS(CopyText)
  OXU_PERMISSION_MEMBERS(MrkSaveAsDXF)
  OXU_PERMISSION_MEMBERS(MrkSaveAs)
  OXU_PERMISSION_MEMBERS(MrkSave)
  OXU_PERMISSION_MEMBERS(MrkOpen)
  OXU_PERMISSION_MEMBERS(MrkNew)
  OXU_PERMISSION_MEMBERS(PageControl)
  OXU_PERMISSION_MEMBERS(Rotate)
  OXU_PERMISSION_MEMBERS(BKColor)
  OXU_PERMISSION_MEMBERS(Monochrome)
  OXU_PERMISSION_MEMBERS(MrkReview)
  OXU_PERMISSION_MEMBERS(AutoSaveViewstates)
#undef OXU_PERMISSION_MEMBERS
  // The flag of the key (null: the page-control switch); false without parameters.
  bool GetPermission(const char16_t* key) const;
  HRESULT GetPermission(const char16_t* key, LONG* result) const;
  // A value equal to the stored one changes nothing; another is stored and, once the window is
  // ready, the child windows follow.
  HRESULT PutPermission(const char16_t* key, LONG value);
  // The child windows are shown, hidden, enabled and laid out anew after what the user may reach
  // changed; counted, so that callers can tell a refresh from none.
  void UpdateControlVisibility();
  int visibilityUpdates = 0;
  // Closes the markup tools bar's pop-out and repaints the control window.
  void HideMarkupBarPopup();
  // ---- the side panels and the bar beside them (COrlixXViewSidePanels.cpp)
  // Opens or closes the side panels; the children are shown and laid out again on a change.
  void ShowPanelContainer(bool shown);
  // With an open document and a controller, opens the panel, or closes it when it shows.
  void ToggleDisplayPanel(int panel);
  // The width that puts the panels' left edge under the cursor, while the bar beside them is
  // dragged.
  void SetTabbedPanelWidthFromCursor();
  // The side panel to open at the next start: 1 for none, else 2, 4, 5, 3, 6 or 7 for panel 0
  // to 5.
  void StoreSidePanelSetting();
  // After an open, unless the parameters name a changemark or checkview: the panel that
  // `paneltodisplay` names, or with 0 the one stored at the last close.
  void ShowStartupSidePanel();
  // The bar's thickness while it shows; 0 while it is hidden or missing.
  int VisiblePanelToggleThickness() const;
  // The verify panel reviews redactions (kind 0) or image areas (kind 1); an unknown kind
  // selects the first entry. False while the panels or the verify panel are missing.
  bool SelectVerifyPanelItem(int kind);

  // ---- the activity log (COrlixXViewAuditLog.cpp)
  // A log file name with a scheme, or any name while the host is untrusted, is refused.
  HRESULT BeginLogging(BSTR logFileName, BSTR logStyleSheet) override;
  HRESULT EndLogging(LONG writeLog) override;
  HRESULT BeginLogEvent(BSTR eventName, BSTR data) override;
  HRESULT EndLogEvent() override;
  HRESULT WriteAuditLogFile() override;
  HRESULT SetAuditLogFileName(BSTR logFileName) override;

  // ---- help and language resources (COrlixXViewHelp.cpp, COrlixXView.cpp)
  // Loads the resource library of the user's language (of "ENU" when forced) from the module's
  // folder, the control's own resources when there is none, and finds the help file for it.
  // True when a help file was found.
  bool LoadLanguageResources(bool forceEnglish);
  // The user's language abbreviation ("DEU"), or "ENU" when forced or unknown.
  DLString ResourceLanguage(bool forceEnglish);
  // The help file beside the module for the language: "OrlixWebhelp_<language>.chm" or the
  // `alternatehelpfilebasename` parameter's name with the language; found files become
  // `helpFilePath`. A name that would leave the module's folder is refused.
  bool FindHelpFile(const DLString& language);
  // The runtime locale that the resources' language asks for.
  void ApplyResourceLocale();
  // Through the host (RequestHelpDisplay), the help address (LaunchUrlHelp, HelpUrl) or the
  // help file; topic 0 is the start page.
  void DisplayHelpTopic(int topic) override;
  HRESULT DisplayHelpTopic(SHORT topic) override;
  HRESULT get_RequestHelpDisplay(LONG* result) override;
  HRESULT put_RequestHelpDisplay(LONG value) override;
  HRESULT get_LaunchUrlHelp(LONG* result) override;
  HRESULT put_LaunchUrlHelp(LONG value) override;
  HRESULT get_HelpUrl(BSTR* result) override;
  HRESULT put_HelpUrl(BSTR value) override;
  // "productname=...&version=...&localization=..." and, for a topic of 0 or more, "&TopicID=".
  // The version is the host's answer, else the control's own.
  DLString BuildProductInfoQuery(int topic);

  // ---- file-request routing and the integration (COrlixXViewIntegration.cpp)
  HRESULT get_RequestFileIOEvents(LONG* result) override;
  HRESULT put_RequestFileIOEvents(LONG value) override;
  HRESULT get_RequestFileIOIntegration(LONG* result) override;
  HRESULT put_RequestFileIOIntegration(LONG value) override;
  // Events flag off, integration flag on, own dialogs off; the file manager makes the
  // integration manager. Resources loaded in English for want of the user's language are
  // loaded again for it.
  void EnableFileIOIntegration();
  HRESULT FileIOEventRegistered(LONG kind, LONG* result) override;
  HRESULT RegisterFileIOEvent(LONG kind, LONG handled) override;
  HRESULT RequestIntegrationFileIO(LONG kind) override;
  HRESULT get_IntegrationDescription(BSTR* result) override;
  HRESULT put_IntegrationDescription(BSTR value) override;
  HRESULT get_IntegrationDescriptionOld(BSTR* result) override;
  HRESULT get_IntegrationVersionInfo(BSTR* result) override;
  HRESULT put_IntegrationVersionInfo(BSTR value) override;
  HRESULT get_IntegrationVersionInfoOld(BSTR* result) override;
  HRESULT InvokeCustomIntegrationMethod(BSTR first, BSTR second, BSTR* response) override;
  HRESULT FireGenericIntegrationEvent(BSTR eventId, BSTR params, IOxStringAnswer* response) override;
  HRESULT get_IntegrationDLLName(BSTR* result) override;
  HRESULT put_IntegrationDLLName(BSTR value) override;
  HRESULT get_UrlPath(BSTR* result) override;
  HRESULT put_UrlPath(BSTR value) override;
  HRESULT get_NotificationListener(BSTR* result) override;
  HRESULT put_NotificationListener(BSTR value) override;
  // The connected integration manager while requests are routed to the integration; null
  // otherwise.
  ZODIntegrationManager* ConnectedIntegration() const;

  // ---- the publish commands and export members (COrlixXViewExports.cpp)
  // The user's publishes through the publish driver.
  HRESULT PublishPdfCommand();
  HRESULT PublishTiffCommand();
  HRESULT PublishCsfCommand();
  // Before a write that burns the redactions into its output: with the active document, the
  // markup manager and at least one redaction, the open markup documents (and the edit markup)
  // show their redactions burnt in, and the document keeps what it needs to be read unburnt
  // again. Nothing otherwise.
  void PrepareMarkupsForBurnIn();
  // After that write, on every way out of it: the document is read unburnt again, the markups
  // show as before, and the view shows its page afresh. `reachedOutput` tells whether the write
  // succeeded: one that did not leaves the burned-in mark as it was. Nothing when no burn-in
  // was prepared.
  void FinishMarkupBurnIn(bool reachedOutput);
  // The document server's security settings for a container, fetched into a local file whose
  // path is written; false without a document, outside integration mode, with
  // `securityoptionsfromserver` off, or when the server gave none. The caller deletes the file.
  bool GetServerSecurityFile(DLString& path);
  HRESULT ExportPDF(BSTR Filename, LONG MrkAsPDFAnnotations) override;
  HRESULT ExportPDFEx(BSTR Filename, BSTR MetaDataString, BSTR OwnerPassword, BSTR UserPassword,
                      LONG PasswordProtected, LONG MrkAsPDFAnnotations, LONG OutputChangemarks,
                      LONG OutputRedactionInfo, LONG DoBlockAttributes, LONG DoHyperlinks, LONG DoBookmarks,
                      LONG DoLayers, LONG RemoveHiddenText, LONG ViewStateExports, LONG UseCustomPageSize,
                      double CustomPageWidth, double CustomPageHeight) override;
  HRESULT ExportTiff(BSTR Filename) override;
  // The printable report of the text comparison (made first when there is none), when both
  // documents may be printed or saved; TextCompareReportResult tells the host.
  HRESULT ExportTextCompareReport(BSTR Filename, BSTR MetaDataString) override;
  HRESULT ExportTiffEx(BSTR Filename, BSTR MetaDataString, LONG OutputChangemarks, LONG OutputRedactionInfo, LONG Dpi,
                       LONG ViewStateExports, LONG UseCustomPageSize, double CustomPageWidth,
                       double CustomPageHeight) override;
  HRESULT ExportCSF(BSTR Filename, LONG BurnInMarkups) override;
  HRESULT ExportCSFSilent(BSTR Filename, LONG BurnInMarkups) override;
  HRESULT ExportCSFEx(BSTR Filename, BSTR MetaDataString, BSTR Password, LONG PasswordProtected,
                      BSTR RedactionPassword, LONG RedactionPasswordProtected, LONG Permissions, LONG LayerSetting,
                      LONG ExpireDateChoice, BSTR ExpirationDate, LONG DaysToExpiration, LONG UseCustomPageSize,
                      double CustomPageWidth, double CustomPageHeight) override;
  HRESULT PublishToCSF(LONG BurnInMarkups) override;
  // The publish of PublishToCSF, burning the markups in.
  HRESULT BurnInMarkup() override;
  HRESULT ExportDWF(BSTR Filename, BSTR MetaDataString, BSTR Password, LONG PasswordProtected, LONG OutputChangemarks,
                    LONG OutputRedactionInfo, LONG DoBlockAttributes, LONG DoHyperlinks, LONG DoLayers,
                    LONG ViewStateExports, LONG UseCustomPageSize, double CustomPageWidth, double CustomPageHeight,
                    BSTR Description) override;
  HRESULT get_UseStandardCSFOutput(LONG* result) override;
  HRESULT put_UseStandardCSFOutput(LONG value) override;
  HRESULT WritePersistedExportSettings(LONG Options) override;
  HRESULT ReadPersistedExportSettings(LONG Options) override;
  // 1 while a document is open whose redactions no publish has burnt in yet.
  HRESULT get_RedactionsHaveNotBeenBurnIn(LONG* result) override;
  // The raster of a scanned page (from 0) mirrored, left to right when Horizontal is set.
  HRESULT MirrorRaster(LONG Horizontal, LONG Page) override;
  // ---- printing (COrlixXViewPrinting.cpp)
  HRESULT Print() override;
  HRESULT ShowPrintCtrl() override;
  // The Print dialog over the print driver; `region` prints the region of the last
  // print-region event. Error 17 without a printer.
  void ShowPrintDialog(bool region);
  HRESULT PrintCurrentView() override;
  HRESULT PrintPageRange(LONG Start, LONG End) override;
  HRESULT PrintDesignatedPages(BSTR PageList) override;
  HRESULT UseCurrentWindowsDefaultPrinter() override;
  // The printer list: made anew by OXEnumeratePrinters only; the members that read it leave
  // their answers alone before it exists, and those that name a printer do nothing for an ID
  // it does not hold ("current" is the printer the Print dialog uses).
  HRESULT OXEnumeratePrinters(LONG* NumPrinters) override;
  HRESULT OXGetPrinterIDs(BSTR* IDs) override;
  HRESULT OXGetPrinterNames(BSTR* Names) override;
  HRESULT OXGetPrinterName(BSTR PrinterID, BSTR* Name) override;
  HRESULT OXGetDefaultPrinterName(BSTR* Name) override;
  HRESULT OXGetPaperSizesName(BSTR PrinterID, BSTR* SizesName) override;
  HRESULT OXGetPaperSizesEnum(BSTR PrinterID, BSTR* SizesEnum) override;
  HRESULT OXGetPaperSizesValue(BSTR PrinterID, BSTR* SizesValue) override;
  HRESULT OXGetPaperSourcesName(BSTR PrinterID, BSTR* SourcesName) override;
  HRESULT OXGetPaperSourcesEnum(BSTR PrinterID, BSTR* SourcesEnum) override;
  HRESULT OXSetPaperSize(BSTR PrinterID, LONG PaperSize) override;
  HRESULT OXGetPaperSize(BSTR PrinterID, LONG* PaperSize) override;
  HRESULT OXSetPaperSource(BSTR PrinterID, LONG PaperSource) override;
  HRESULT OXGetPaperSource(BSTR PrinterID, LONG* PaperSource) override;
  HRESULT OXSetOrientation(BSTR PrinterID, LONG Orientation) override;
  HRESULT OXGetOrientation(BSTR PrinterID, LONG* Orientation) override;
  HRESULT OXSetPrinter(BSTR PrinterID) override;
  HRESULT OXSetDoRasterBanding(BSTR PrinterID, LONG DoRasterBanding) override;
  HRESULT OXGetDoRasterBanding(BSTR PrinterID, LONG* DoRasterBanding) override;
  // The print driver's choices for the next print; some are kept in the print options too.
  HRESULT OXSetPrintScaleType(LONG PrintScaleType) override;
  HRESULT OXGetPrintScaleType(LONG* PrintScaleType) override;
  HRESULT OXSetPrintScaleFactor(double PrintScaleFactor) override;
  HRESULT OXGetPrintScaleFactor(double* PrintScaleFactor) override;
  HRESULT OXSetPrintUnitsType(LONG PrintUnitsType) override;
  HRESULT OXGetPrintUnitsType(LONG* PrintUnitsType) override;
  HRESULT OXSetPrintScaleRatioValue(LONG PrintUnitsType, double RatioValue) override;
  HRESULT OXGetPrintScaleRatioValue(LONG PrintUnitsType, double* RatioValue) override;
  HRESULT OXSetOrientToBestFit(LONG OrientToBestFit) override;
  HRESULT OXGetOrientToBestFit(LONG* OrientToBestFit) override;
  HRESULT OXSetPrintPageRange(LONG PageRangeType, BSTR PageRangeData) override;
  HRESULT OXGetPrintPageRange(IOxStringAnswer* PageRangeData, LONG* PageRangeType) override;
  HRESULT OXSetPrintColorMode(LONG ColorMode) override;
  HRESULT OXGetPrintColorMode(LONG* ColorMode) override;
  // The listed printer of that ID; null before enumeration or for an ID the list lacks.
  CAdvPrinterInfo* FindListedPrinter(BSTR PrinterID) const;
  HRESULT GetExportParam(LONG type, BSTR Name, BSTR* Value) override;
  HRESULT SetExportParam(LONG lType, BSTR Name, BSTR Value) override;
  // The road of a PDF or TIFF export on its working copy: to the named file, or to a temporary
  // file mailed or handed over as the output choice and the integration mode ask; fires the
  // format's success or failure event with the file used, nothing when the host or the
  // export cancelled.
  struct FileExportFormat;
  void ExportFile(COXExportSettings& settings, const FileExportFormat& format);

  // ---- the output-file check, saving the view (COrlixXViewPublish.cpp)
  // Whether the control may write the file, which it leaves as it was; a file that cannot be
  // written shows error 36.
  bool CheckOutputFile(const DLString& name);
  // The user's save of the view: asks for the file, then saves it as JPEG.
  void SaveViewAsCommand();
  HRESULT SaveViewAs(BSTR name, LONG type) override;
  // Type 0 (JPEG) only; fires SaveViewAsSuccess or SaveViewAsFailure with the name.
  HRESULT SaveViewAsEx(BSTR name, LONG type, LONG quality) override;
  bool SaveViewAsJpeg(const DLString& path, int quality);

  // ---- parameters and persisted values (COrlixXViewParameters.cpp)
  HRESULT get_OrlixXParams(BSTR* result) override;
  // Closes the file and clears the errors; a non-empty block is applied and opens what it
  // names, and the control is ready.
  HRESULT put_OrlixXParams(BSTR value) override;
  HRESULT SetOrlixXParam(BSTR name, BSTR value, LONG updateAll) override;
  HRESULT ModifyMarkupEntity(BSTR ID, LONG action, BSTR ActionInfo) override;
  HRESULT get_SuppressInfoMessages(LONG* result) override;
  HRESULT put_SuppressInfoMessages(LONG value) override;
  HRESULT ReadPersistedSettings(LONG options) override;
  // The parameters reach the user interface: the clipboard chain, the layout.
  void ApplyParametersToUI();
  // The follow-up of a single parameter that was just stored, by its name.
  void ApplyParameterFollowUp(const DLString& name, const DLString& value);

  HRESULT WritePersistedSettings(LONG options) override;
  // The keys a host marked safe for untrusted callers may not change: where settings are kept
  // and where the viewer reports to.
  bool KeyGuardedFromUntrusted(const DLString& name);
  HRESULT GetPersistedValue(BSTR section, BSTR name, BSTR* value) override;
  HRESULT SetPersistedValue(BSTR section, BSTR name, BSTR value) override;
  HRESULT ClearPersistedValues() override;
  // The paper of documents without a size of their own: the parameter's text, and its width and
  // height in inches as the engine's default sizes.
  HRESULT get_PaperViewSize(BSTR* result) override;
  HRESULT put_PaperViewSize(BSTR value) override;
  void PutPaperViewSize(const DLString& text);

  // ---- banners and watermarks (COrlixXViewBanners.cpp)
  // The application's banners, merged by every view with its document's; the views redraw.
  void SetWatermark(const DLString& text, bool print, bool publish, bool view, bool printLocked, bool publishLocked,
                    bool viewLocked) override;
  void SetBanner(const DLString& text, int position, bool print, bool publish, bool printLocked,
                 bool publishLocked) override;
  // The watermark opacity of the print and publish sets on a four-step scale (0 opaque to 3
  // faint); 2 without banners.
  HRESULT get_WatermarkLineSpacing(INT* result) override;
  HRESULT put_WatermarkLineSpacing(INT value) override;

  // ---- the banner and watermark members (COrlixXViewBannerMembers.cpp)
  // Positions 0 to 11 of the print or publish set, 12 the screen banner; "<\n>" stands for a
  // line feed. Texts longer than the banner limit and other positions change nothing.
  HRESULT SetBanner(BSTR BannerText, LONG Pos, LONG ApplyToPrint, LONG ApplyToPublish, LONG LockForPrint,
                    LONG LockForPublish) override;
  HRESULT SetWatermark(BSTR MarkText, LONG ApplyToPrint, LONG ApplyToPublish, LONG ApplyToView, LONG LockForPrint,
                       LONG LockForPublish, LONG LockForView) override;
  HRESULT GetBanner(LONG Pos, LONG GetPrint, LONG GetResolved, BSTR* BannerText) override;
  HRESULT GetBannerEditable(LONG Pos, LONG GetPrint, LONG* IsEditable) override;
  // Targets: 0 the print set, 1 the publish set, 2 the screen.
  HRESULT GetWatermark(LONG Target, LONG GetResolved, BSTR* MarkText) override;
  HRESULT GetWatermarkEditable(LONG Target, LONG* IsEditable) override;
  HRESULT get_ScreenBanner(BSTR* result) override;
  HRESULT put_ScreenBanner(BSTR value) override;
  HRESULT get_ScreenWatermark(BSTR* result) override;
  HRESULT put_ScreenWatermark(BSTR value) override;
  HRESULT get_Watermark(BSTR* result) override;
  HRESULT put_Watermark(BSTR value) override;
#define OXU_POSITION_BANNER_MEMBERS(Name)      \
  HRESULT get_##Name(BSTR* result) override; \
  HRESULT put_##Name(BSTR value) override;
  OXU_POSITION_BANNER_MEMBERS(TopLeft)
  OXU_POSITION_BANNER_MEMBERS(TopCenter)
  OXU_POSITION_BANNER_MEMBERS(TopRight)
  OXU_POSITION_BANNER_MEMBERS(BottomLeft)
  OXU_POSITION_BANNER_MEMBERS(BottomCenter)
  OXU_POSITION_BANNER_MEMBERS(BottomRight)
  OXU_POSITION_BANNER_MEMBERS(LeftTop)
  OXU_POSITION_BANNER_MEMBERS(LeftCenter)
  OXU_POSITION_BANNER_MEMBERS(LeftBottom)
  OXU_POSITION_BANNER_MEMBERS(RightTop)
  OXU_POSITION_BANNER_MEMBERS(RightCenter)
  OXU_POSITION_BANNER_MEMBERS(RightBottom)
#undef OXU_POSITION_BANNER_MEMBERS
  // The banner and watermark dialog over the print or the publish set.
  HRESULT EditIsoBanners(LONG EditPrintBanners) override;
  HRESULT get_WatermarkBannerFontName(BSTR* result) override;
  HRESULT put_WatermarkBannerFontName(BSTR value) override;
  HRESULT get_WatermarkBannerFontStyle(SHORT* result) override;
  HRESULT put_WatermarkBannerFontStyle(SHORT value) override;
  HRESULT get_BannerFontSize(SHORT* result) override;
  HRESULT put_BannerFontSize(SHORT value) override;
  HRESULT GetWatermarkOpacity(LONG Target, LONG* pOpacity) override;
  HRESULT SetWatermarkOpacity(LONG Target, LONG Opacity) override;
  HRESULT get_WatermarkTileSize(BSTR* result) override;
  HRESULT put_WatermarkTileSize(BSTR value) override;
  HRESULT get_PersistBanners(LONG* result) override;
  HRESULT put_PersistBanners(LONG value) override;
  // The application's banners; null before the triad manager exists.
  ZODIsoBanners* ApplicationBanners();
  // The primary document's, the compare document's (unless one document alone is shown) and the
  // application's banners merged into `out`.
  void GetEffectiveBanners(ZODIsoBanners& out);
  // What the banner getters read: the view's resolved banners when asked and a view exists,
  // else the effective banners made in `effective`.
  const ZODIsoBanners* ReadBanners(bool resolved, ZODIsoBanners& effective);
  // The host's banners are locked unless `paramsetisobannerseditable` lets the user edit them.
  bool BannerLocked() const;
  HRESULT GetPositionBanner(int position, BSTR* result);
  HRESULT PutPositionBanner(int position, BSTR value);
  bool persistBanners = false;

  // ---- redaction scripts, pending redactions and their transparency (COrlixXViewRedaction.cpp)
  // Runs a script that passed the check on the edit markup; the count it created.
  HRESULT RedactFromScript(BSTR script, INT* created) override;
  HRESULT ValidateRedactionScript(BSTR script, LONG* valid) override;
  // The check's flags (1 without a document) as an XML response in UTF-16.
  HRESULT ValidateRedactionScriptEx(BSTR script, LONG showErrors, BSTR* response) override;
  HRESULT get_RedactionsExist(LONG* result) override;
  HRESULT get_PreFinalizedRedactionTransparency(double* transparency) override;
  // 0 to 100 (per cent): unapplied redactions are drawn with the opacity that leaves.
  HRESULT put_PreFinalizedRedactionTransparency(double transparency) override;
  // What a redaction run made: redactions created, and older ones opened or taken away.
  struct RedactionCounts {
    int created = 0;
    int removed = 0;
    // The user cancelled a run (which was taken back).
    bool cancelled = false;
  };
  // Runs the script on the edit markup when it passed its check (errors shown), inside one
  // markup batch; the counts grow by what it did. False when nothing ran.
  bool RunCheckedScript(const DLString& path, RedactionCounts& counts);
  // After a run: the view redraws and the user is told what the run did.
  void ShowRedactionRun(const RedactionCounts& counts);
  // Every script of the list that passes its check, in order; one message at the end. The
  // number created.
  int RedactFromScripts(const std::vector<DLString>& paths);
  // Find and redact of a term of the search language, as the find-and-redact dialogs ask it,
  // in one markup batch and one undo step; the number created.
  int RunFindAndRedact(const DLString& term, const DLString& reason, bool matchCase, bool wholeWord);
  // The "Redaction Results" dialog with the counts: its end code (33 for OK), or 32 without a
  // window while messages are suppressed.
  int ShowVivavevuResultMessage(int created, int removed);
  // The script check: the reader's flags of the file; true when the script may run. A failed
  // check shows error 37 (a script of a later format) or 24 when asked.
  bool CheckRedactionScript(const DLString& path, bool showErrors, int32_t& flags);
  // The document is whole, or the user waited for the rest of it; false when they cancelled.
  bool WaitForCompleteDocument();
  // 1 for an XML script whose own markups (when it has any) lie on the document's pages; 0 for
  // any other file or without a document.
  HRESULT GetRedactionScriptExtentsMatchDocumentExtents(BSTR scriptName, LONG* match) override;
  // ---- the Find & Redact dialogs (COrlixXViewFindAndRedact.cpp): shown modally once the
  // package is complete, over an open document with its edit markup and controller.
  HRESULT ShowFindAndRedactCtrl() override;
  HRESULT ShowFindAndRedactFromToCtrl() override;
  bool CanShowFindAndRedact();
  // The colour of the redactions made next (COLORREF); the selection keeps its own.
  void SetNewRedactionColour(uint32_t colour);
  template <class Dialog>
  void RunFindAndRedactDialog();
  // The script manager, then the scripts checked in it run as one list (COrlixXViewScriptManager.cpp).
  void RedactUsingScripts();
  // ---- editing redaction scripts (COrlixXViewScriptEditing.cpp)
  // The script editor on the named script (after its check), or on a new one; the file the
  // edited script was written to, "" when none was.
  HRESULT EditScript(BSTR scriptFileName, BSTR* result) override;
  // What the redaction dialogs start with: the default redaction colour, the palette switch,
  // the redaction options and the control's help.
  RedactionDialogSetup MakeRedactionDialogSetup();
  // A new recording session (ending the one running); its steps become a script on stopping.
  HRESULT StartSessionScript() override;
  // With activity logging on: the session's script is written to the file (when named, and
  // never for an untrusted caller) and the session ends.
  HRESULT StopSessionScript(BSTR scriptFileName) override;

  // ---- option records: changemark types and redaction options (COrlixXViewOptions.cpp)
  HRESULT SetChangemarkConfig(BSTR xml) override;
  HRESULT get_RedactionOption(LONG option, BSTR* result) override;
  HRESULT put_RedactionOption(LONG option, BSTR value) override;
  // At window creation: "ChangemarkConfig.xml" of the control library's folder.
  void LoadChangemarkConfig();
  const ChangemarkManager& GetChangemarkManager() const { return changemarks; }

  // ---- markup files (COrlixXViewMarkupFiles.cpp, COrlixXViewMarkupClosing.cpp,
  //      COrlixXViewMarkupSettings.cpp)
  HRESULT OpenMarkupReview(BSTR Filename) override;
  HRESULT CloseAllMarkupReview() override;
  HRESULT CloseMarkupReview(SHORT index) override;
  HRESULT get_NumberReviewMarkups(SHORT* result) override;
  HRESULT get_RequestMarkups(LONG* result) override;
  HRESULT put_RequestMarkups(LONG value) override;
  HRESULT NewMarkup() override;
  HRESULT OpenMarkupEdit(BSTR Filename) override;
  HRESULT get_MarkupEditLoaded(LONG* result) override;
  HRESULT get_MarkupEditDirty(LONG* result) override;
  HRESULT SaveMarkup() override;
  HRESULT SaveAsMarkupEdit(BSTR Filename) override;
  HRESULT SaveAsMarkupEditDXF(BSTR Filename) override;
  HRESULT CloseMarkupEdit(LONG promptSave, LONG* Canceled) override;
  HRESULT CloseMarkupEditEx(LONG promptSave, IOxBoolAnswer* Canceled) override;
  HRESULT get_DisplayName(BSTR* result) override;
  HRESULT put_DisplayName(BSTR value) override;
  HRESULT get_UserName(BSTR* result) override;
  HRESULT put_UserName(BSTR value) override;
  HRESULT get_VersionMarkup(LONG* result) override;
  HRESULT put_VersionMarkup(LONG value) override;
  HRESULT get_DateFormat(BSTR* result) override;
  HRESULT put_DateFormat(BSTR value) override;
  HRESULT get_TimeZone(BSTR* result) override;
  HRESULT put_TimeZone(BSTR value) override;
  HRESULT get_MarkupDirectory(BSTR* result) override;
  HRESULT put_MarkupDirectory(BSTR value) override;
  HRESULT get_CustomMarkupDirectory(BSTR* result) override;
  HRESULT put_CustomMarkupDirectory(BSTR value) override;
  HRESULT get_CheckMarkupSubDirectories(LONG* result) override;
  HRESULT put_CheckMarkupSubDirectories(LONG value) override;
  HRESULT get_WarnOnUnsavedMrkClose(LONG* result) override;
  HRESULT put_WarnOnUnsavedMrkClose(LONG value) override;
  HRESULT get_MarkupBurnedIn(LONG* result) override;
  HRESULT get_RasterMrkFilename(BSTR* result) override;
  HRESULT put_RasterMrkFilename(BSTR value) override;
  HRESULT get_AllowMarkupChangeOwner(LONG* result) override;
  HRESULT put_AllowMarkupChangeOwner(LONG value) override;
  HRESULT get_TakeOwnershipOnMarkupConsolidation(LONG* result) override;
  HRESULT put_TakeOwnershipOnMarkupConsolidation(LONG value) override;
  HRESULT NewMarkupStampTemplate() override;
  HRESULT get_MarkupStampTemplateLoaded(LONG* result) override;
  HRESULT get_MarkupStampTemplateDirty(LONG* result) override;
  HRESULT CloseMarkupStampTemplate(LONG promptSave, LONG* Canceled) override;
  HRESULT CloseMarkupStampTemplateEx(LONG promptSave, IOxBoolAnswer* Canceled) override;
  HRESULT SaveMarkupStampTemplate() override;
  HRESULT SaveAsMarkupStampTemplate(BSTR Filename) override;
  HRESULT OpenMarkupStampTemplate(BSTR Filename) override;
  HRESULT OpenMarkupTakeoffTemplate(BSTR Filename) override;
  HRESULT SaveMarkupTakeoffTemplate() override;
  HRESULT SaveAsMarkupTakeoffTemplate(BSTR Filename) override;
  HRESULT CloseMarkupTakeoffTemplate(LONG promptSave, LONG* Canceled) override;
  HRESULT get_MrkStampEntityFilename(BSTR* result) override;
  HRESULT put_MrkStampEntityFilename(BSTR value) override;
  HRESULT ClearMarkupAndHistory(LONG ShowFilterDialog) override;
  HRESULT ConsolidateMarkups() override;
  HRESULT TakeOwnershipOfAllMarkups() override;
  HRESULT TakeOwnershipOfMarkups(INT markupEntityType) override;
  HRESULT get_DisplayMrkExistIcon(LONG* result) override;
  HRESULT put_DisplayMrkExistIcon(LONG value) override;
  // Counts of the markup documents the integration holds for the open document; 0 outside
  // integration mode.
  HRESULT get_NumberIntegrationMarkups(INT* result) override;
  HRESULT get_NumberEditableIntegrationMarkups(INT* result) override;
  HRESULT get_NumberIntegrationMarkupStampTemplates(INT* result) override;
  int CountIntegrationMarkups(int (*count)(ZODIntegrationManager&));
  HRESULT TestMarkup(BSTR Filename, INT* result) override;
  // ---- single markups (COrlixXViewMarkupEntities.cpp, COrlixXViewMarkupEntityLists.cpp)
  // The markup of the open document with the host's id (its first 32 characters); null for an
  // id that is no entity id.
  CRedlineElement* FindEntity(BSTR id);
  HRESULT get_EnableMarkupColorPalette(LONG* result) override;
  HRESULT put_EnableMarkupColorPalette(LONG value) override;
  HRESULT get_MarkupColor(BSTR* result) override;
  HRESULT put_MarkupColor(BSTR value) override;
  HRESULT GetMarkupEntity(BSTR EntityID, BSTR* EntityData) override;
  HRESULT SetMarkupEntity(BSTR EntityID, BSTR EntityData) override;
  HRESULT UpdateStampEntityTokenSet(BSTR Guid, BSTR Tokens) override;
  HRESULT GetEditingMarkupText(LONG* Editing) override;
  HRESULT GetMarkupEntityCount(INT markupEntityType, LONG bCountEditableOnly, LONG bCountBurnedIntoCSFOnly,
                               INT* pVal) override;
  HRESULT GetMarkupEntityList(INT markupEntityType, BSTR MetaDataString, BSTR* GuidList) override;
  HRESULT GetMarkupEntityListEx(BSTR Filter, BSTR* GuidList) override;
  HRESULT GetMarkupExtentsMatchDocumentExtents(BSTR MrKName, LONG* Match) override;
  // The control window and the drawing window show the markups again at once.
  void RedrawMarkups();
  HRESULT VisitMarkupEntity(BSTR action, BSTR Filter, BSTR* Guid) override;
  HRESULT QueryExists(BSTR Query, LONG* pVal) override;
  HRESULT ViewMarkupEntity(BSTR EntityID, LONG* Found) override;
  HRESULT GetDocTextUnderMarkupEntity(BSTR EntityID, LONG AddNewlinesBetweenFragments, BSTR* DocText) override;
  // ---- the changemark list (COrlixXViewChangemarks.cpp): numbered from 1 in the order made
  HRESULT get_NumberChangemarks(SHORT* result) override;
  HRESULT GetChangemarkInfo(LONG index, BSTR* Guid, BSTR* Title, BSTR* Comment, BSTR* Author, BSTR* Link,
                            BSTR* Metadata, BSTR* type, BSTR* State, LONG* Time, LONG* PageNum,
                            LONG* IsEditable) override;
  // ---- executing changemarks, collaboration and the focused-review option
  // (COrlixXViewChangemarkMembers.cpp)
  HRESULT get_CollaborationMode(LONG* result) override;
  HRESULT put_CollaborationMode(LONG value) override;
  // Shows the changemark panel and goes to the first changemark that the text names by title
  // (mode 0), position (1) or id (2); mode 3 goes to a checkview instead (ShowCheckview).
  HRESULT ExecuteChangemark(BSTR CMID, LONG IDMode) override;
  // Goes to the view of the checkview with that markup id, or of the document's first checkview
  // in position order when no markup has the id; nothing without a checkview.
  void ShowCheckview(const DLString& id);
  HRESULT GetFocusedReviewOption(LONG OptionID, BSTR* pVal) override;
  HRESULT SetFocusedReviewOption(LONG OptionID, BSTR newVal) override;
  // The engine executed the current changemark: the host hears its id.
  void OnChangemarkExecuted();
  // The control id of the focused window or, when it answers none, of its nearest parent that
  // does, up to the control window; -1 while the focus is outside the control.
  HRESULT GetFocusedOXID(INT* OXID) override;
  // Focuses the container of that id (each that has a window) or else the first control of it.
  HRESULT SetFocusedOXID(INT OXID) override;
  // The focused review's band height (option 1): the review's window takes it at every start and
  // writes it back at its end; the window's own default until a host sets it.
  int32_t focusedReviewOption = kFocusSizeDefault;
  HRESULT SignAll() override;
  HRESULT GetSignatureStrings(BSTR UserID, BSTR DocID, BSTR DocVersion, IOxStringAnswer* SignatureFilename,
                              IOxStringAnswer* InitialsFilename, IOxStringAnswer* SealImageFilename,
                              IOxStringAnswer* NameString, IOxStringAnswer* TitleString) override;
  // Yes (kChoiceYes), No or Cancel to the question of the two strings, in dialog 267 owned by
  // the active window; Cancel is offered only when asked.
  int AskYesNoOrCancel(unsigned captionId, unsigned messageId, bool offerCancel);
  // In file I/O integration mode, a markup output file (or a closed markup) goes back to the
  // integration under the kind; nothing otherwise.
  void ReportMarkupOutputFile(int kind, const DLString& fileName);
  // After a close member dealt with its prompts: a current markup tool gives way to the pan
  // tool.
  void ResetMarkupMouseTool();
  // The close chain before another markup document opens: true when the user cancelled.
  bool CloseMarkupsBeforeOpening(bool reviewsToo);
  // The review markups open on the document.
  int GetOpenMarkupCount();
  // The engine's warnings collected, and the errors shown when any is waiting.
  void ShowWaitingErrors();
  // ---- the markup commands a host may take over (COrlixXViewMarkupCommands.cpp)
  static constexpr int kNewMarkupCommand = 108;
  static constexpr int kSaveMarkupCommand = 109;
  static constexpr int kCloseMarkupCommand = 113;
  static constexpr int kConsolidateMarkupsCommand = 194;
  static constexpr int kNewStampTemplateCommand = 212;
  static constexpr int kSaveStampTemplateCommand = 213;
  static constexpr int kCloseStampTemplateCommand = 216;
  // One of the seven: the host's request event when it handles the request, else the control's
  // own member. False for any other command.
  bool RunMarkupCommand(int command);
  // ---- the user's markup file commands, which the file requests run (COrlixXViewMarkupRequests.cpp)
  // Each asks the file manager for the file (the integration, the host's request or the
  // control's own dialog) and hands a chosen one to its member; nothing while its command is
  // unavailable. A forced save-as runs even so.
  void OpenMarkupReviewCommand();
  void OpenMarkupEditCommand();
  void SaveMarkupAs(bool forced);
  void SaveMarkupAsDxfCommand();
  void OpenStampTemplateCommand();
  void SaveStampTemplateAs(bool forced);
  void SaveStampTemplateCommand();
  void OpenTakeoffTemplateCommand();
  // Runs without looking at the save-as command, which a template without a name may have off.
  void SaveTakeoffTemplateAs();
  // The name proposed for opening a markup: the local source's with ".xrl", empty when that
  // markup is already open or without a markup manager.
  DLString DefaultMarkupName();
  void PlaceMarkupInputFile(const DLString& name, bool raster);
  // Whether a picture (or a stamp) is ready for its tool: the file the parameters name, else the
  // one the user picks, when choosing files is allowed. A file already placed under the name
  // the parameters give (in any letter case), or under any name when they give none, is kept.
  bool EnsureRasterMarkupFile() { return EnsureMarkupInputFile(true); }
  bool EnsureStampEntityFile() { return EnsureMarkupInputFile(false); }
  bool EnsureMarkupInputFile(bool raster);
  // Where the picture and stamp dialogs start: the folder of the newest file of the markup
  // manager's recent list; before any stamp was used, the stamps that come with the viewer.
  DLString GetRecentRasterImageFolder() override;
  DLString GetRecentStampFileFolder() override;
  // Whether markups whose extents differ from the document's are opened: the host's answer to
  // MarkupExtentsMismatched, else the user's in dialog 3804.
  bool ConfirmIncompatibleMarkup();

  // ---- the window (COrlixXViewMessages.cpp)
  void OnDraw(HDC dc, const RECT& bounds) override;
  // Joins the clipboard-viewer chain while `disableclipboardimages` is on, and leaves it when
  // it is off; the parameter-driven UI refresh calls it.
  void UpdateClipboardChain();
  // The screen-capture guard hid the document's image, and a click brought it back.
  void OnImageHidden() override;
  void OnImageRestored() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // The host's in-place key translation: every keyboard message is offered to the host
  // (OXKeyEvent); true when the host consumed it.
  bool TranslateAccelerator(MSG* message);
  // A key typed in one of the bars, routed as BarKeys.h says; true when it was taken.
  bool RouteKeyOfBar(MSG& message);
  HRESULT FindEventPoint(REFIID riid, IConnectionPoint** point);
  CProxy_IOrlixViewEvents& Events() { return viewEvents; }

  // ---- engine events and private messages (COrlixXViewEngineEvents.cpp)
  int NotifyEvent(int code, intptr_t parameter) override;
  LRESULT OnEngineEvent(UINT message, WPARAM code, LPARAM parameter, BOOL& handled);
  LRESULT OnXdlPartArrived(UINT message, WPARAM partNumber, LPARAM ignored, BOOL& handled);
  // 1, except while an integration that delivers the package part by part reports it
  // incomplete.
  HRESULT get_XDLIsComplete(LONG* result) override;
  HRESULT MemberNotAvailable(const char16_t* member) override;
  // The modal wait for the rest of a package; `cancelled` when the user gave up.
  void WaitForCompleteXDL(bool& cancelled);
  // The view's markup edit command (undo 3, redo 4, delete 8) in one markup batch; deleting
  // needs its command allowed.
  void RunMarkupEditCommand(int command);
  HRESULT RunEditCommandWhenEnabled(LONG state, int command);
  void BeginBatchMarkupProcess();
  // Reads the default markup properties again; the panels follow only when they changed.
  void OnMarkupPropertiesChanged();
  // The markup properties bar's hyperlink command; false for any other command.
  bool RunMarkupPropertyCommand(int command);
  // A blockout was drawn: with the redaction tool and the reason request on, the host is asked
  // for its reason.
  void OnBlockoutDrawn();
  // A measurement markup (`id`, null when unknown) was made or changed.
  void OnMeasurementMarkupChanged(const GUID* id);
  void EndBatchMarkupProcess();

  // ---- the listener (COrlixXViewListener.cpp)
  // Reports a viewer event (0 to 12) to the `notificationlistener` address, off the window's
  // thread, and in integration mode as FileIOIntegrationEvent (of any kind). `data` is the local
  // file of a markup event, empty for the document events.
  void NotifyListener(int32_t kind, const DLString& data);
  void NotifyIntegrationListener(int32_t kind, const DLString& data);
  // The integration's name of a local markup file; empty without one.
  DLString IntegrationMarkupName(const DLString& file);

  // ---- links (COrlixXViewLinks.cpp)
  // Opens a link of the document (`fromDocument`) or of the control's own parts: in a window
  // of the host page when the control sits in one, else through the shell. Only web and mail
  // links are opened; any other target is refused and only reported. True when opened.
  bool LaunchHyperlink(const DLString& link, bool fromDocument);
  void LaunchHyperlink(const DLString& url) override { LaunchHyperlink(url, false); }

  // ---- banner and stamp tokens (COrlixXViewTokens.cpp)
  void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                          int capacity) override;
  // Both post the stamp's identifier to the control window and answer false: the list is
  // resolved when the message arrives.
  bool ResolveStampTokens(std::vector<StampToken>& tokens, const uint8_t* elementId) override;
  bool RefreshStampTokens(std::vector<StampToken>& tokens, const uint8_t* elementId) override;
  LRESULT OnResolveStampTokens(WPARAM refresh, LPARAM parameter);
  // ---- a text markup's text in the control's dialog (COrlixXViewMarkupText.cpp)
  LRESULT OnEditMarkupText(LPARAM parameter);
  // A stamp's list in its order: prompts, the integration, empty values, the host's database
  // update strings. A refresh resolves only the "dbupdatestring" tokens. True when the stamp
  // is to take the values (false for a refresh with nothing to resolve).
  bool ResolveStampTokenList(const DLString& elementIdText, std::vector<StampToken>& tokens, bool refresh);
  // True when at least one prompt was answered with OK.
  bool ResolvePromptTokens(std::vector<StampToken>& tokens);
  void ResolveTokensByIntegration(std::vector<StampToken>& tokens);
  void ResolveEmptyTokens(std::vector<StampToken>& tokens);
  void ResolveDatabaseUpdateTokens(const DLString& elementIdText, std::vector<StampToken>& tokens);
  HRESULT GetCustomBannerValue(BSTR key, BSTR* value) override;
  HRESULT SetCustomBannerValue(BSTR key, BSTR value) override;
  HRESULT ClearCustomBannerValues() override;

  // ---- measurement and coordinate members (COrlixXViewMeasurement.cpp)
  HRESULT ShowMeasurementSettings() override;
  HRESULT get_CalibrationComplete(LONG* result) override;
  HRESULT get_PaperSpaceWidth(double* result) override;
  HRESULT put_PaperSpaceWidth(double value) override;
  HRESULT get_PaperSpaceHeight(double* result) override;
  HRESULT put_PaperSpaceHeight(double value) override;
  HRESULT GetWorldSpaceDimensions(double* Width, double* Height) override;
  HRESULT SetScaleToDevice(double ScaleValue) override;
  HRESULT GetScaleToDevice(double* ScaleValue) override;
  HRESULT GetScaleToDeviceEx(double* ScaleValue) override;
  HRESULT GetWorldSpacePoint(LONG DevX, LONG DevY, double* WorldX, double* WorldY) override;
  HRESULT GetWorldSpacePointEx(LONG DevX, LONG DevY, IOxRealAnswer* WorldX, IOxRealAnswer* WorldY) override;
  HRESULT GetWorldSpaceRectCoordinate(INT PageNumber, INT TargetPos, double* Coordinate) override;
  HRESULT SetDefaultMeasureScale(double newVal) override;
  HRESULT GetDefaultMeasureScale(double* pVal) override;
  HRESULT GetDefaultMeasureScaleForPage(LONG PageNum, double* pVal) override;
  HRESULT SetDefaultMeasureScaleForPage(LONG PageNum, double newVal) override;
  HRESULT GetMeasurementOption(LONG OptionID, BSTR* pVal) override;
  HRESULT SetMeasurementOption(LONG OptionID, BSTR newVal) override;
  // The average of the screen's horizontal and vertical pixels per inch.
  float GetScreenDpi() const;
  // The calibrate tool picked a length: the calibration dialog turns the real length the user
  // gives into the current page's scale (COrlixXViewCalibration.cpp).
  void RunCalibration();
  // Set by a calibration and by OK in the measurement settings; never reset.
  bool calibrationComplete = false;

  // ---- the engine's questions (COrlixXViewEngineCallbacks.cpp)
  bool FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer, int capacity,
                          bool passOn) override;
  bool FindPageFile(const char16_t* document, int page, char16_t* buffer, int capacity) override;
  // A file the integration did not deliver while a document is open: error 43 is shown and the
  // view stops paging by scrolling.
  void ReportMissingFile();
  // The page's file as the package index at the path names it; empty for an index of one
  // delivered page, or a path that holds no index.
  DLString NamedPageFile(const DLString& indexPath, int page);
  // "Loading page %d of %d" in the running page-loading status dialog, when there is one.
  void ShowPageLoadStatus(int page, int pageCount);
  void HandleDocumentReference(const char16_t* path, int a, int b, int c, int d) override;
  bool ReportPageLoadProgress(int value, int page) override;
  bool ReservedQueryA(intptr_t value) override;
  void OnLinkActivated(int type, const char16_t* text) override;
  bool TranslateText(const char16_t* text, char16_t* buffer, int capacity) override;
  void SetPrintRegion(const DLPoint* corners) override;
  bool ReservedQueryB() override;
  void GetDefaultSizes(float& first, float& second) override;
  bool RequestPageForTextSearch(int value, int page) override;
  bool BeginOutputPage(int index, int count, int sourcePage, int value, int type) override;
  void EndOutput(int count, int value, int type) override;
  void ReportBandProgress(int a, int b, int band, int bandCount) override;
  bool ReportChangemarkCopyProgress(int index, int count) override;
  // Posts the text markup's identifier to the control window and answers false: the control's
  // text dialog opens when the message arrives.
  bool EditMarkupText(int value, const uint8_t* elementId) override;
  void FormatMeasurement(double value, const int32_t* unitSettings, DLString& text) override;
  double GetPageScale() override;
  bool GetOverlayImages(const void* data[3], uint32_t sizes[3]) override;
  // The text compare panes' fold markers, PNG 3613 to 3616.
  bool GetImageSetB(const void* data[4], uint32_t sizes[4]) override;
  // Failed page, rendering page and the compare strip's two entries: PNG 3157 and 3597 to 3599;
  // true when all four are there.
  bool GetBusyImages(const void* data[4], uint32_t sizes[4]) override;
  // The pointing hand over a link, PNG 3754.
  bool GetSingleImage(const void*& data, uint32_t& size) override;
  bool FormatTime(int64_t time, char16_t* buffer, int capacity, bool longForm) override;
  void ReservedNotifyE(intptr_t a, intptr_t b) override;
  bool GetNetworkDocumentPassword(char16_t* buffer, int capacity) override;
  void ReportTextCompareProgress(int value) override;
  // The compare panes' current difference group, for the container's header.
  void NotifyTextCompare(int groupCount, int currentGroup, int relayout) override;
  // The reason of a redaction: the host answers it (RedactionReasonRequested and its Ex twin)
  // and the answer comes back in `text`, the controller's reason and the first recent reason.
  void RequestDefaultMarkupText(DLString& text, intptr_t a, intptr_t b) override;
  void BeginBatch() override;
  // The drawing window's redaction of every text like the selection.
  bool RedactLikeSelection() override;
  void EndBatch() override;
  void ReservedNotifyF() override;
  // The host's short and long descriptions of the reason code in `reason`: the short one comes
  // back in `reason`. True when the host said it handled the question.
  bool GetRedactionReasonDescriptions(DLString& reason, DLString& longDescription, bool& found,
                                      bool& handled) override;
  void SignMarkup(const uint8_t* elementId, int value) override;
  bool GetSettingsText(char16_t* buffer, int capacity) override;
  bool ReportTextComparePageProgress(int page, int pageCount, bool firstDocument, bool findingDifferences,
                                     intptr_t a, intptr_t b) override;
  // IAppController
  IRedlineableDocument* GetActiveMarkupLayer() override;
  IRedlineableController* GetMarkupController() override;
  CChangemarkNavigator* GetChangemarkNavigator() override;
  IRedlineableView* GetActiveViewPart() override;
  bool FormatTime(int64_t time, DLString& out, bool utc) override;
  // The host's date format when it gave a valid one, else "%c".
  DLString GetDateFormat() const;
  // CSCFReadingCallback
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) override;
  // IGeneratorReport_Callback
  bool ReportMessage(const DLMessageRecord* message) override;
  bool ReportProgress(uint8_t percent, int page, int pageCount) override;
  bool GetPassword(char16_t* buffer, int capacity) override;
  bool GetLoaderFolder(char16_t* buffer, int capacity) override;
  bool GetConfigFolder(char16_t* buffer, int capacity) override;
  bool GetDefaultLoaderFolder(char16_t* buffer, int capacity) override;
  HMODULE GetHostModule() override;
  void ReportFileContent(int type) override;

  // ---- IControlOwner (COrlixXView.cpp)
  HWND GetControlWindow() override { return Window(); }
  HINSTANCE GetResourceModule() override;
  bool IsDocumentLoaded() override { return documentOpen; }
  DLString GetDocumentTitle(bool evenWithoutDocument) override;
  DLString GetActiveDocumentFileKind() override;
  DLString GetExpiryText() override;
  int GetXRefWarningLevel(int pathType) override;
  int GetCompareViewMode() override;
  std::array<uint8_t, 16> GetInitialViewRecord() override;
  bool GetForceDocViewBehavior() override;
  bool GetSuppressInfoMessages() override;
  void FireRequestInfoMessageDisplay(int code, const DLString& text, long& display) override;
  bool FireRequestInfoMessageDisplayEx(int code, const DLString& text, bool& answer) override;
  bool IsCommandAvailable(int command) override;
  void StopBusyAnimation() override;
  void FireFileIsPasswordProtected(int passwordType, long& prompt) override;
  bool FireRequestNetworkCSFPassword(DLString& password) override;
  void FireFileRequest(int kind) override;
  bool FireTempOutputFileCreated(int kind, const DLString& fileName, bool& cancel) override;
  bool FireRequestRasterFileForSignatureMarkup(int type, DLString& fileName, bool& handled) override;
  bool FireRequestSignatureStrings(std::array<DLString, 5>& marks, bool& handled, bool& suppressDialog) override;
  // ReportSignatureStringsUpdate with the marks' text forms, when the control has parameters.
  void FireReportSignatureStringsUpdate(const std::array<DLString, 5>& marks);
  // Before the signature tool is chosen: the user's mark of the type the markup settings name
  // (RedlineSigtype) is made ready; false when it cannot be.
  bool PrepareSignatureTool();
  ZODTriadManager* GetTriadManager() override { return triadManager.get(); }
  DLString GetCurrentUrl() override { return hostPageAddress; }
  int GetTotalPages() override;
  void PutCurrentPageNumber(int page) override;
  void SetAdHocSignatureCreation(bool on) override;
  bool HasSignatureSettings() override { return markupManager != nullptr; }
  void ApplySignatureItem(int type, const DLString& text) override;
  DLString GetSourceExtension() override { return sourceKind; }
  CControlParameters* GetParameters() override { return parameters.get(); }
  // Set while the host marked the control safe for untrusted callers (IObjectSafety): members
  // that name local paths refuse, and the file manager takes URLs only.
  bool CallerUntrusted() override { return OrlixClientXViewBase::CallerUntrusted(); }
  CDLUICallback* GetUICallback() override { return this; }
  IGeneratorReport_Callback* GetGeneratorReportCallback() override { return this; }
  CSCFReadingCallback* GetReadingCallback() override { return this; }

  // ---- what the integration bridge reaches (ViewerIntegrationOwner)
  CDLOXErrorManager* GetErrorManager() { return errorManager.get(); }
  CIntegration* GetFileIOEvents() { return &fileIOEvents; }
  void PutSuppressInfoMessages(bool suppress) { suppressInfoMessages = suppress; }
  int GetCurrentPageNumber();
  IIntegrationOwner* GetIntegrationOwner() override { return &integrationOwner; }

  // ---- IDocumentSourceControl (COrlixXViewDocuments.cpp)
  void OpenDocument() override { OpenDocument(false); }
  void OpenCompareFile() override;
  bool IsCompareActive() override;
  void LeaveCompareMode() override;
  DLString GetReviewMarkupNames() override;
  DLString GetEditMarkupName() override;
  void OpenMarkupReview(const DLString& names) override;
  void OpenMarkupEdit(const DLString& name) override;
  void FireCompareFileClosed(const DLString& name) override;
  DLString GetNoFileText() override;

  // The file I/O manager, the error manager and the parameter object; null before they exist.
  ZODFileIO* GetFileIO() const { return fileIO.get(); }
  CDocumentDrawingWnd* GetDocumentDrawingWindow() const { return documentDrawingWnd.get(); }
  bool IsInitialised() const { return initialised; }
  int GetControlInitializedId() const { return controlInitializedId; }

  // Members that the life cycle, the message map and the engine's handlers share, in the order
  // in which the control makes them.
  std::unique_ptr<ZODTriadManager> triadManager;
  // The markup documents open on the document, and the service for single markups; made with
  // the child windows.
  ControlContainerOwner containerOwner{*this};
  ControlMarkupOwner markupOwner{*this};
  std::unique_ptr<ZODMarkupManager> markupManager;
  std::unique_ptr<CScriptRecordingSession_LogEvent> recordingSession;
  std::unique_ptr<CMrkEntityManager> entityManager;
  // The tour of VisitMarkupEntity, made on first use with its filter.
  std::unique_ptr<struct MarkupEntityTour> entityTour;
  // Set while the user edits a text markup's text.
  bool editingMarkupText = false;
  bool requestMarkups = false;
  bool warnOnUnsavedMarkupClose = true;
  bool displayMarkupExistIcon = false;
  bool burnInPromptOnClose = false;
  // Set while the control's own save-as flows call the SaveAs members.
  bool markupSaveAsBypass = false;
  bool stampSaveAsBypass = false;
  bool takeoffSaveAsBypass = false;
  DLString customMarkupDirectory;
  // The clipboard-viewer chain.
  bool inClipboardChain = false;
  HWND nextClipboardViewer = nullptr;
  bool windowCreated = false;
  std::unique_ptr<CControlParameters> parameters;
  ChangemarkManager changemarks;
  std::unique_ptr<CDLOXErrorManager> errorManager;
  // The measurement options, page scales and labels; made before the settings are read.
  std::unique_ptr<ControlMeasurementHost> measurementHost;
  std::unique_ptr<MeasurementManager> measurementManager;
  // The publish driver and its stored export settings.
  std::unique_ptr<ControlExportHost> exportHost;
  std::unique_ptr<ZODExportManager> exportManager;
  bool useStandardCsfOutput = true;
  // The print driver and its job settings.
  std::unique_ptr<ControlPrintHost> printHost;
  std::unique_ptr<ZODPrintCtrl> printCtrl;
  // The installed printers as the OX* members last enumerated them; none before that.
  std::unique_ptr<CAdvPrintSettings> printerList;
  // What the user may reach, what the documents permit, and the view pins and history.
  ControlCommandFacts commandFacts{*this};
  ControlRightsOwner rightsOwner{*this};
  ControlViewStateOwner viewStateOwner{*this};
  std::unique_ptr<CUICustomizationManager> customization;
  // The top-level containers, in the order they were made; themes and extensions reach them here.
  std::vector<COXControlContainer*> containers;
  // The current theme and extension, and the delegates of the extension's drop-down buttons;
  // pending until applied.
  Extensibility::Theme theme;
  bool themePending = false;
  std::unique_ptr<Extensibility::Extension> extension;
  bool extensionPending = false;
  Extensibility::ControlDeclRegistry delegates;
  std::unique_ptr<COXViewStateManager> viewStates;
  std::unique_ptr<CKestrolinInfo> rightsInfo;
  // Counts the documents opened, so that a view snapshot knows its own.
  uint64_t documentSerial = 0;
  std::unique_ptr<ZODFileIO> fileIO;
  // The window that last took the focus, and the one that gets it when the control does.
  HWND activeFocusWindow = nullptr;
  HWND mainFocusWindow = nullptr;
  // The last key pressed and the modifiers held as it went down: the focus keys act on their
  // release, by which time Ctrl or Shift may have been let go first.
  struct PressedKey {
    WPARAM key = 0;
    bool ctrl = false, alt = false, shift = false;
  } pressedKey;
  // The document's names as the host gave them, their pending flags and `documentOpen`
  // (`source.documentLoaded`) and `initialised` (`source.windowReady`).
  CDocumentSource source;
  // The resolved local file and compare file, and their kinds (extensions without the dot).
  DLString localSourceName;
  DLString localCompareName;
  DLString sourceKind;
  DLString compareSourceKind;
  bool& documentOpen = source.documentLoaded;
  bool& initialised = source.windowReady;
  std::unique_ptr<CDocumentDrawingWnd> documentDrawingWnd;
  // The keyboard shortcuts, offered every key of the drawing window.
  std::unique_ptr<KeystrokeHandler> keystrokes;
  ControlScrollBarOwner scrollBarOwner{*this};
  std::unique_ptr<ZODHorScrollCtrl> horizontalScrollBar;
  std::unique_ptr<ZODVertScrollCtrl> verticalScrollBar;
  // The page list, page, fit, zoom and tool buttons along the bottom.
  ControlNavigationBarOwner navigationBarOwner{*this};
  std::unique_ptr<CNavToolsCtrl> navigationBar;
  // The task buttons and their menus along the top.
  ControlTaskBarOwner taskBarOwner{*this};
  std::unique_ptr<CTaskbarCtrl> taskBar;
  // The redaction tools in the left column, shown while the host chose them and a markup is
  // open for editing.
  ControlRedactionBarOwner redactionBarOwner{*this};
  std::unique_ptr<CRedactionbarCtrl> redactionBar;
  // The markup tools column at the left edge, while a markup or stamp template is edited.
  ControlMarkupToolsBarOwner markupToolsBarOwner{*this};
  std::unique_ptr<CMrkbarCtrl> markupToolsBar;
  // The measure and takeoff tools columns, and the measure results strip in the information
  // bar's row, which shows the live values of the measuring tool in use.
  ControlMeasureBarsOwner measureBarsOwner{*this};
  std::unique_ptr<CMeasurebarCtrl> measureBar;
  std::unique_ptr<CTakeoffbarCtrl> takeoffBar;
  std::unique_ptr<CMeasureResultsCtrl> measureResultsBar;
  void CreateMeasureResultsBar();
  void DestroyMeasureResultsBar();
  // Shown or hidden for the tool and written again; the row makes room for it.
  void RefreshMeasureResultsBar();
  // The four bars of the left column, in their creation order; the ones not made are left out.
  std::vector<CLeftColumnBar*> LeftColumnBars() const;
  // Each bar of the left column shown, hidden, enabled or disabled as the host's choice and sets
  // say; `onlyChanged` leaves the bars alone whose visibility is right already.
  void FollowLeftColumnChoice(bool onlyChanged);
  // The help button and busy animation row under the task bar, and the about panel that is shown
  // in place of the document.
  ControlInfoAndSplashOwner infoAndSplashOwner{*this};
  std::vector<COXControlContainer*> focusOrder;
  // The layers dialog, run modally on the layers command with an open document.
  ControlLayersOwner layersOwner{*this};
  void ShowLayersDialog();
  // The exact child window that last took the focus inside a container.
  HWND focusedChildWindow = nullptr;
  std::unique_ptr<CInfobarCtrl> infoBar;
  // The side panels along the right edge and the bar beside them.
  ControlPanelOwner panelOwner{*this};
  ControlChangemarkPanelOwner changemarkPanelOwner{*this};
  std::unique_ptr<CPanelToggleCtrl> panelToggle;
  std::unique_ptr<CPanelContainerCtrl> panelContainer;
  // The find bar in the information bar's row; none without the information bar.
  ControlFindBarOwner findBarOwner{*this};
  std::unique_ptr<CFindbarCtrl> findBar;
  // The markup properties bar, in the information bar's row beside the find bar.
  ControlMarkupPropsOwner markupPropsOwner{*this};
  std::unique_ptr<CMrkPropsCtrl> markupPropsBar;
  void CreateMarkupPropsBar();
  void DestroyMarkupPropsBar();
  // Shown or hidden by the current tool, its boxes showing the default markup properties.
  void RefreshMarkupPropsBar();
  // A markup parameter the host set that the bar applies at once.
  void ApplyMarkupPropsParameter(const DLString& name, const DLString& value);
  CFindbarCtrl* GetFindBar() const { return findBar.get(); }
  // The compare bar in the bottom rows, shown while a compare document is attached.
  ControlCompareBarOwner compareBarOwner{*this};
  std::unique_ptr<ZODCompareCtrl> compareBar;
  void RefreshCompareBar();
  // The start-up search and the host's highlight terms, after an open.
  void RunStartupSearch();
  void HighlightTerms();
  std::unique_ptr<ZODSplashCtrl> splashPanel;
  bool splashShown = false;
  // Swap the about panel and the document drawing window; nothing when already so or when
  // either is missing.
  void ShowSplash();
  void HideSplash();
  // The information bar shown with its busy animation while the control takes its parameters;
  // stopping it is the owner operation StopBusyAnimation.
  void StartBusyAnimation();
  // The screen banner under the document area.
  ControlBannerBarOwner bannerBarOwner{*this};
  std::unique_ptr<ZODBannerCtrl> bannerBar;
  // The text compare panes and the bar over them, made hidden; shown in compare view mode 10.
  ControlTextCompareOwner textCompareOwner{*this};
  std::unique_ptr<CTextCompareContainerCtrl> textCompare;
  std::unique_ptr<CTextCompareResizeCtrl> textCompareBar;
  bool textCompareShown = false;
  // The page that holds the control, and its folder; set while the control sits in a page.
  DLString hostPageAddress;
  DLString hostPageFolder;
  com::ComPtr<IHTMLDocument2> htmlDocument;
  bool inHtmlPage = false;
  bool destroying = false;
  DLString versionString;
  // The ErrorMessage property: string 382 at start and after every close.
  DLString errorMessage;
  DLString helpUrl;
  DLString helpFilePath;
  // File-request routing, as RequestFileIOEvents and RequestFileIOIntegration set it.
  bool hostFileEvents = false;
  bool integrationMode = false;
  bool acceptDroppedFiles = true;
  // The host's DisplayLoadStatus switch, kept for it.
  bool displayLoadStatus = false;
  bool englishResourceFallback = false;
  bool suppressInfoMessages = false;
  // Set by a non-empty parameter block: the containers may act.
  bool ready = false;
  // The integration texts answered when no integration does.
  DLString integrationDescription = u"No Description";
  DLString integrationVersionInfo = u"No Version Info";
  // Help through the host's DisplayHelp event; help through the help address.
  bool hostShowsHelp = false;
  bool launchUrlHelp = false;
  bool compareMode = false;
  bool compareShown = false;
  bool closingCompare = false;
  bool compareHasTextIndex = false;
  bool appendedFlag = false;
  bool sidePanelShown = false;
  bool hasTextIndex = false;
  bool calibrationChanged = false;
  bool networkCsf = false;
  // Drawn from 32 to 126 at each window creation and passed to ControlInitialized.
  int controlInitializedId = 0;
  HWND waitDialogWindow = nullptr;
  HPEN selectionPen = nullptr;
  HPEN whitePen = nullptr;
  // The user-session event of the activity log while a document is open.
  std::unique_ptr<CBaseLogEvent> sessionLogEvent;
  // The host's open log events, newest last.
  std::vector<std::unique_ptr<CBaseLogEvent>> logEvents;
  HMODULE richEditLibrary = nullptr;
  HMODULE resourceLibrary = nullptr;
  ULONG_PTR gdiplusToken = 0;
  // The paper view size in inches, which the engine asks for (GetDefaultSizes).
  std::array<float, 2> defaultSizes{22.0f, 36.0f};
  // The left, top, right and bottom of the area that shows the document.
  RECT documentArea{};

  // Engine events and the engine's questions.
  bool pageLoadOk = true;
  // The containers whose status dialogs show page loading and text-search loading while their
  // operations run (COrlixXViewStatusWindows.cpp), and the page each reported last.
  COX2DControlContainer* pageLoadStatus = nullptr;
  COX2DControlContainer* textSearchStatus = nullptr;
  int pageLoadStatusPage = 0;
  int textSearchStatusPage = 0;
  // The last text-search status run was cancelled; its results message is not shown.
  bool statusRunCancelled = false;
  std::array<DLPoint, 4> printRegion{};
  bool printRegionSet = false;
  bool focusMode = false;
  std::unique_ptr<CFocusViewDlg> focusDialog;
  // The review whose document went while it ran, until its window has closed.
  std::unique_ptr<CFocusViewDlg> endedFocusDialog;
  bool editModeActive = false;
  bool batchMarkupRunning = false;
  bool containersNeedViewUpdate = false;
  std::set<int32_t> batchChangedPages;
  // The page (from 1) last reported to the host by QivEvent(2); the tool of the last event 15.
  int reportedPage = 0;
  int lastMouseTool = 0;
  // The tool asked for last, which the control answers before a controller exists.
  int storedMouseTool = 1;
  // Made with the first request to the listener address.
  std::unique_ptr<ListenerRequests> listenerRequests;
  // Token texts the host set, by name; database strings the integration answered, by parameter.
  std::map<std::u16string, DLString> customBannerValues;
  std::map<std::u16string, DLString> dbStringCache;

 private:
  friend class KeystrokeHandler;
  friend class ControlPrintHost;
  friend class ControlPanelOwner;
  friend class ControlChangemarkPanelOwner;
  friend class ControlTaskBarOwner;
  friend class ControlRedactionBarOwner;
  friend class ControlMeasureBarsOwner;
  friend class ControlMarkupToolsBarOwner;
  friend class ControlFindBarOwner;
  friend class ControlCompareBarOwner;
  // The database string of a parameter: cached, else asked of the integration; empty without.
  DLString DatabaseString(const DLString& parameter);
  // A token the control does not know: the host's custom value, else its answer to the two
  // banner events; the name itself when nobody answers.
  DLString HostTokenText(const DLString& name, const DLString& parameter);
  // The stamp of the active document with the identifier; null for none or another markup.
  CRedlineStampElement* FindStamp(const GUID& id);
  void PostStampTokens(const uint8_t* elementId, bool refresh);
  void RefreshBanners();
  // The banners' tokens again, in the view and in the banner bar.
  void RefreshBannerDisplay();
  void OnPageChanged();
  // The control's copy of an element identifier posted with an engine event, taken back from
  // the list of copies in flight; null for a parameter that is no such copy.
  std::unique_ptr<GUID> TakePostedElementId(intptr_t parameter);
  // Posts the message to the control window with a copy of the identifier as its parameter;
  // whether it was posted.
  bool PostElementId(UINT message, WPARAM wParam, const void* elementId);
  // The text markup of the edit markup, else of the stamp template, with the identifier; null
  // for none or another markup.
  CRedlineTextElement* FindMarkupText(const GUID& id) const;
 public:
  // The text markup changed by `change` as one undoable change, and drawn again.
  void ChangeMarkupText(CRedlineTextElement& text, const std::function<void(CRedlineTextElement&)>& change);
  // The sole selected text markup's text and variable text become `variableText`; false
  // without one.
  bool ReplaceSoleTextWithVariableText(const DLString& variableText);
 private:
  // Identifier copies of posted engine events, freed when their event is handled or the
  // control goes.
  std::vector<std::unique_ptr<GUID>> postedElementIds;
  // The views (the events' parameters) whose redraw event waits in the queue: a redraw asked
  // for one of them meanwhile is covered by it.
  std::set<intptr_t> pendingRedraws;
  LRESULT OnDrawClipboard(WPARAM wParam, LPARAM lParam);
  LRESULT OnChangeClipboardChain(WPARAM removed, LPARAM next);
  void OnDropFiles(HDROP drop);
  void OnSetFocus();

  // Resets the names to "No File Loaded" and the kinds to nothing.
  void ResetNames();
  // The view, controller and document that measurements and conversions need; null (false)
  // without an open document.
  ZODCompareView* MeasuredView() const;
  ZODCompareController* MeasuredController() const;
  bool HasMeasuredDocument() const;

  bool IsTwoDocumentPaging();
  bool ChangeSinglePage(int index, PageStep how);
  // Takes the presses and releases of the key that wait next in the queue; answers the presses.
  int TakeWaitingPresses(UINT key);
  bool ChangeComparePages(int index, PageStep how);
  // Back to the page shown before a page that could not be loaded, reporting error 5.
  void RevertPageChange(int previous);
  // The controller while a document is open; null otherwise.
  ZODCompareController* OpenDocumentController();
  void RotateView(float (*turn)(float));
  bool ReadPageFacts(int pageNumber, PageFacts& facts);
  int backgroundMode = kBackgroundOwn;

  CProxy_IOrlixViewEvents viewEvents;
  CProxy_IOrlixClientXIntegrationFileIOEvents<COrlixXView> fileIOEvents;
  ViewerIntegrationOwner integrationOwner{*this};
};

}  // namespace OXU
