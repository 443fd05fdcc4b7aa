// What the control's windowless containers (the markup manager and the entity manager) reach
// of the control: the open document's markup side, its members through the control's own
// interface, and its events and notices.
#pragma once

#include "ui/markup/IChangemarkDetailsOwner.h"
#include "ui/markup/IMarkupManagerOwner.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"

namespace OXU {

// Declares two adapters over one control, divided by who asks: one serves dialogs and status
// displays with the owner window, focus, readiness and host permissions, the other serves the
// markup manager with the document, commands, files and signing. Neither has a data member besides
// its reference to the control, so the control must outlive both. They only bind that reference
// here, which is why a forward declaration of the control is enough.
class COrlixXView;

// One object implements both interfaces, so the same owner can be handed to a markup dialog and to
// the changemark details.
class ControlContainerOwner final : public IMarkupDialogOwner, public IChangemarkDetailsOwner {
 public:
  explicit ControlContainerOwner(COrlixXView& control) : control_(control) {}
  HWND GetOwnerWindow() const override;
  CUICustomizationManager* GetCustomizationManager() const override;
  int32_t GetCurrentMouseTool() const override;
  bool IsReady() const override;
  void SetFocusWindow(HWND window) override;
  bool HasParameters() const override;
  // This and the next are also false while HasParameters is false, so a refusal alone does not
  // show that the host said no.
  bool AllowsStatusDialog() const override;
  bool AllowsStatusCancel() const override;
  // Call it with the container when a run starts and with null when it ends, using the same
  // cancellable value both times; otherwise the wrong run is closed.
  void SetOperationContainer(COX2DControlContainer* container, bool cancellable) override;
  void DisplayHelpTopic(int topic) override;
  // This control records no session scripts.
  bool IsRecordingSessionScript() const override { return false; }
  // The control keeps no record of the selected document text: none.
  DLString GetSelectedText() const override { return DLString(); }
  const ChangemarkManager* GetChangemarkTypes() const override;
  // Use the text only when the result is true.
  bool RequestChangemarkText(DLString& text) override;
  DLString FormatEntryTime(int64_t time) override;
  bool OpenClickedLink(const DLString& link) override;

 private:
  // A reference cannot be bound again, so the adapter stays with the control it was made for and
  // cannot be assigned.
  COrlixXView& control_;
};

class ControlMarkupOwner final : public IMarkupManagerOwner {
 public:
  explicit ControlMarkupOwner(COrlixXView& control) : control_(control) {}
  // The document, controller and view pointers here are borrowed and null while no document is
  // open: test them, and ask again rather than keep them past a close.
  IRedlineableDocument* GetMarkupHost() override;
  ZODRedlineableDocument* GetBaseDocument() override;
  IRedlineableDisplayListApp* GetMarkupApplication() override;
  IRedlineableController* GetMarkupController() override;
  ZODView* GetMarkupView() override;
  CRedlineElement* FindMarkupById(const DLString& id) override;
  CSettings* GetMarkupSettings() override;
  DLString GetUserName() override;
  bool IsRightGranted(uint32_t right) override;
  bool IsCommandAvailable(int command) override;
  bool IsMarkupToolActive() override;
  void PutMouseTool(int tool) override;
  // The argument has no effect in this implementation; every call refreshes the same panels and
  // bars.
  void RefreshPanels(int argument) override;
  void UpdateControlVisibility() override;
  int GetCurrentPageNumber() override;
  void PutCurrentPageNumber(int page) override;
  void RunNewMarkupCommand() override;
  void CloseAllMarkupReview() override;
  void SetControlParameter(const DLString& name, const DLString& value) override;
  void FireMarkupFileEvent(MarkupFileEvent event, const DLString& fileName) override;
  void OnMarkupEditSaved(const DLString& fileName) override;
  // The kind must be the one the file was opened as, since it selects the event and decides
  // whether edit mode ends.
  void NotifyMarkupClosed(const DLString& fileName, MarkupKind kind) override;
  void NotifyListener(int32_t code, const DLString& fileName) override;
  void ReportTempOutputFile(int kind, const DLString& fileName) override;
  void OnMarkupInputFileLoaded() override;
  void BeginBatchMarkupProcess() override;
  void EndBatchMarkupProcess() override;
  bool AskYesNo(unsigned captionId, unsigned messageId) override;
  bool WaitForCompleteDocument() override;
  // Only asks, while LoadAllPages first makes the document load and then gives the same answer.
  bool AreAllPagesLoaded() override;
  bool LoadAllPages() override;
  bool FetchFile(DLString& name) override;
  bool AskSignatureStrings(std::array<DLString, 5>& marks) override;
  // The host learns through signingAll, passed on as 1 or 0, whether this item is part of signing
  // everything.
  bool AllowSignatureItemSign(const DLString& itemId, bool signingAll) override;
  bool ReportAllSigned(int placeholders, int signedCount) override;
  bool AskToShowUnsignedItems() override;
  void ReportSignatureStringsUpdate(const std::array<DLString, 5>& marks) override;
  bool AskHostForMarkupProperty(int propertyType, const DLString& ids, DLString& property) override;
  void AskHostForRedactionReason(const DLString& id, DLString& reason) override;
  void AddRecentRedactionReason(const DLString& reason) override;
  bool AskMeasureCategory(HWND parent, MeasureCategoryValues& values, const DLString& editedGuid) override;
  void ReportTakeoffTemplateFailure(const DLString& fileName) override;
  void OnMarkupPropertiesChanged() override;
  void OnCheckviewsChanged() override;
  void DeleteSelectedMarkups() override;
  // A checkview the view went to: the manager's current one, shown selected in the checkview
  // panel, which opens for it.
  void ShowCheckviewInPanel(const GUID& guid);
  DLString GetSignatureAcceptanceStatement() override;
  // The dialog window owns the file dialogs only during the call; as with the next method, path
  // counts only if the result is true.
  bool ChooseSignaturePicture(int type, HWND dialog, DLString& path) override;
  bool ChooseCreatedSignatureFile(int type, HWND dialog, DLString& path) override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
