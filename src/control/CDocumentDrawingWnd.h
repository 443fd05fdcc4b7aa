// The window that shows the document: a child of the control window over the document area.
// It paints the current view of the control's triad (a grey area without a document, the
// screen-capture notice while the guard hides the image) and turns the user's pointer into the
// controller's pointer operations and the host's mouse events: presses, releases, clicks and
// double clicks on the view and on the markup entity under the pointer, each with the Shift and
// Ctrl state of its message. A pen draws with the sketch tool through an ink overlay, each of
// its strokes one drag of the controller. A resting pointer shows
// what lies under it (a link, alternate text, block attributes) in a pop-up. Keys: arrows
// scroll (view commands 9 to 12), plus and minus zoom (13 and 14), Page Up and Page Down turn
// the page, End and Home go to the last and first page, and Alt+B steps the background colour.
#pragma once

#include <memory>

#include "foundation/DLString.h"
#include "platform/win/WindowImpl.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/ScreenCaptureGuard.h"
#include "ui/tasks/CRedactPatternDlg.h"

namespace OXU {

class CInkOverlayHost;
class COrlixXView;
class CRedactionScriptBuilder;
class CRedlineElement;
class ZODController;
class ZODPopUpMessageCtrl;

class CDocumentDrawingWnd : public oxu::win::WindowImpl, public COX2DControlContainer {
 public:
  static constexpr int32_t kOxid = 2300;
  static constexpr UINT_PTR kHoverTimer = 1001;
  static constexpr UINT kHoverPeriod = 200;

  // Creates the window under `parent`, hidden; GetHwnd() is null when that failed.
  CDocumentDrawingWnd(HWND parent, COrlixXView* control);
  ~CDocumentDrawingWnd() override;

  HWND GetHwnd() const override { return hwnd(); }
  int32_t GetCtrlId() const override { return kOxid; }
  static const char16_t* WindowName() { return u"Document Drawing View Area"; }
  // With a document open the window takes part in the focus cycle, and shows its focus frame.
  int HasActiveControl() const override;
  // After tool, document and view changes: the hover timer runs while the tool is 1 or 2.
  void Refresh() override;
  // The control opened or closed its document.
  void OnDocumentLoaded();
  void OnDocumentClosed();
  // The view asked to be drawn again: at once, or while it animates, when the next frame is
  // due. Frames wait for the clock, so an animation moves with it (on a display in real time,
  // in a headless host as the host moves its clock) and the queue runs empty between frames.
  void Redraw();
  // The picture changed as a whole (a page turn): drawn now, unless input waits that may move
  // the view on again; then it is drawn once that input is taken in, so that keys pressed
  // faster than pages draw show where they lead. While input keeps coming it is still drawn at
  // least every kMostDrawWait milliseconds.
  void RedrawAfterInput();
  static constexpr DWORD kMostDrawWait = 50;
  // The next paint draws the keyboard focus frame.
  void ShowFocusFrame();
  // This window's entry in the screen-capture guard; the control switches its protection by the
  // document's rights.
  ScreenCaptureEntry& CaptureEntry() { return captureEntry_; }
  bool StartHoverTimer();
  bool StopHoverTimer();
  // Shows `text` in the hover pop-up near the client point, unless the host takes it.
  void ShowHoverPopup(const DLString& text, int x, int y);
  HWND GetHoverPopupWindow() const;

  // The view menu and the text-editing menu at a screen point, unless the host switched them
  // off; the chosen item comes back as WM_COMMAND.
  void ShowContextMenu(int x, int y);
  void ShowTextEditMenu(int x, int y);
  int32_t GetMenuItemOxid(int32_t item) const override;
  int32_t GetMenuItemCommand(int32_t item) const override;
  // Greys Undo and Redo while there is nothing to take back or do again, and checks the
  // options and the background colour that are on.
  void UpdateMenuItem(int32_t item, HMENU menu, int position) override;

  // The redaction requests (DrawingWindowRedaction.cpp). Whole pages and personal data are
  // redacted through their dialogs, a script file as it is; each runs on the edit markup in one
  // markup batch and one undo step, under the status dialog when pages must load for it, and a
  // run cancelled there is taken back whole. While one runs, none other starts and no menu opens.
  void RedactPages();
  void RedactPrivacy();
  // The privacy dialog's choices and lists, kept for the control's lifetime.
  PrivacyRedactionSettings& PrivacySettings() { return privacyChoices_; }
  // The script's result flags, with what it created and what it opened or took away; 0 and
  // nothing run without a document or while another redaction runs.
  int32_t RunRedactionScript(const DLString& path, int& created, int& changed, int& removed);
  // The redactions of every match of a find-and-redact text, made under the status dialog when
  // pages must load for the search first (a cancelled run is taken back whole and makes none).
  int FindAndRedact(const DLString& text, const DLString& reason, bool matchCase, bool wholeWord);
  // Every occurrence of the selected text blocked out in one undo step, under the status dialog
  // when pages must load for the search first. False when none was made, or the run was
  // cancelled there (and taken back whole).
  bool RedactTextLikeSelection();
  bool IsRedactionRunning() const { return redactionRunning_; }
  // The last request was cancelled (and taken back).
  bool WasLastRedactionCancelled() const { return lastRunCancelled_; }
  void RunOperation(int32_t operation) override;

  BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD mapId) override;

 private:
  // The controller of the open document; null while none is open.
  ZODController* Controller() const;
  // The control has an active controller and a document is open.
  bool Reportable() const { return Controller() != nullptr; }
  void OnPaint();
  void DrawDocument(HDC dc, const RECT& client);
  void DrawFocusFrame(HDC dc, const RECT& client);
  void RegisterCaptureProtection();
  void UnregisterCaptureProtection();
  void HidePopup();

  // Pointer input (DrawingWindowPointer.cpp).
  void OnLeftDown(int x, int y);
  void OnLeftUp(int x, int y);
  void OnLeftDoubleClick(int x, int y);
  void OnRightDown(int x, int y);
  void OnRightUp(int x, int y);
  void OnRightDoubleClick(int x, int y);
  void OnMove(WPARAM keys, int x, int y);
  void OnMouseLeave();
  // Tablet ink: a pen's move with the sketch tool attaches and enables the overlay (true: the
  // move is the overlay's); with any other tool the overlay stands aside.
  bool OnInkMove();
  // The sketch tool's overlay collects the left button's strokes.
  bool InkCollects() const;
  bool ToolUsesRightButton() const;
  void ReportMouseEvent(int kind, int x, int y);
  void FireViewMouseEvent(int kind, int x, int y);
  void FireMarkupEntityMouseEvent(int kind, int x, int y);
  void FireMarkupEvent(CRedlineElement* markup, int event, int x, int y);

  // The menus (DrawingWindowMenus.cpp).
  void TrackMenu(HMENU menu, int x, int y);
  // Carries out an item of the menus; false for any other command.
  bool OnMenuCommand(int32_t item);
  void OnTextEditCommand(int32_t item);
  // The text markup being edited selects its whole text.
  void SelectAllText();
  // The text of the text-editing menu's item, typed into the markup being edited.
  void TypeItemText(int32_t item);

  // The redaction requests (DrawingWindowRedaction.cpp).
  // Runs the dialog's script when it ends with OK: directly, or under the status dialog as
  // `operation` when pages must load first. A cancelled run is taken back.
  template <class Dialog>
  void RunRedactionDialog(Dialog& dialog, int32_t operation);
  // Runs the request on the edit markup; with `showMessage` the user is told what it did.
  void ApplyRedactionRequest(bool showMessage);
  // Everything the run added to the edit markup's undo list taken back, and the list cut to
  // where it stood before.
  void TakeBackRedactionRun(int undoCount, int undoPosition);
  // Between the steps of a run: the status dialog serves the queue, and Cancel there stops it.
  bool RunAskedToStop();

  // Hover information (DrawingWindowHover.cpp).
  void OnHoverTimer();


  COrlixXView* control_;
  // The frame timer runs.
  bool framePending_ = false;
  // A drawing waits for input to be taken in, since this tick.
  bool drawWaiting_ = false;
  DWORD drawWaitingSince_ = 0;
  ScreenCaptureEntry captureEntry_;
  CRedlineElement* hoveredMarkup_ = nullptr;  // not owned
  CRedlineElement* pressedMarkup_ = nullptr;  // not owned
  int lastX_ = 0, lastY_ = 0;
  int rightDownX_ = 0, rightDownY_ = 0;
  bool leftDown_ = false;
  bool rightDown_ = false;
  bool pointerInside_ = false;
  bool markupDoubleClick_ = false;
  bool viewDoubleClick_ = false;
  bool suppressContextMenu_ = false;
  mutable bool focusFrame_ = false;
  bool hoverTimerRunning_ = false;
  POINT hoverScreen_{-1, -1};
  DLString lastHoverKey_;
  std::unique_ptr<ZODPopUpMessageCtrl> popup_;
  // The last text-editing menu, kept until the next one or the window's end.
  HMENU textEditMenu_ = nullptr;
  // Made on the first pen movement with the sketch tool; none when its set-up failed.
  std::unique_ptr<CInkOverlayHost> inkHost_;
  // The request a status-dialog operation applies (not owned), and the script file it runs.
  CRedactionScriptBuilder* redactionRequest_ = nullptr;
  DLString scriptPath_;
  int scriptCreated_ = 0, scriptChanged_ = 0, scriptRemoved_ = 0;
  int32_t scriptResult_ = 0;
  struct FindAndRedactRequest {
    DLString text, reason;
    bool matchCase = false, wholeWord = false;
    int created = 0;
  } findRequest_;
  bool likeSelectionRedacted_ = false;
  bool redactionRunning_ = false;
  bool lastRunCancelled_ = false;
  PrivacyRedactionSettings privacyChoices_;
};

}  // namespace OXU
