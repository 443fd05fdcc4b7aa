// What the markup manager and the entity manager ask of the control that owns them, without
// knowing the control: the open document's markup side, the controller and view, the user, and
// the ways the control tells the host and its other parts what happened to a markup document.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/DLString.h"
#include "ui/markup/ISignatureMarksEditorOwner.h"

namespace OXU {

class CRedlineElement;
class CSettings;
class IRedlineableController;
class IRedlineableDisplayListApp;
class IRedlineableDocument;
class ZODRedlineableDocument;
class ZODView;
struct MeasureCategoryValues;

// The host events the manager fires with a file name.
enum class MarkupFileEvent {
  kReviewLoaded,
  kLoadFailure,
  kEditLoaded,
  kStampTemplateLoaded,
  kStampTemplateLoadFailure,
  kStampTemplateSaved,
  kRasterLoaded,
  kRasterLoadFailure,
  kStampEntityLoaded,
  kStampEntityLoadFailure,
};

// Which markup document was closed, as the control's close notice numbers them.
enum class MarkupKind { kReview = 0, kEdit = 1, kStampTemplate = 2 };

class IMarkupManagerOwner : public ISignatureMarksEditorOwner {
 public:
  // The open document's markup host and base document; null without an open document.
  virtual IRedlineableDocument* GetMarkupHost() = 0;
  virtual ZODRedlineableDocument* GetBaseDocument() = 0;
  // The application object that owns markup documents; null without one.
  virtual IRedlineableDisplayListApp* GetMarkupApplication() = 0;
  virtual IRedlineableController* GetMarkupController() = 0;
  virtual ZODView* GetMarkupView() = 0;
  // The open document's markup of that id (32 hexadecimal digits); null without one.
  virtual CRedlineElement* FindMarkupById(const DLString& id) = 0;
  // The settings the recent-file lists are kept in; null without an application.
  virtual CSettings* GetMarkupSettings() = 0;
  virtual DLString GetUserName() = 0;
  // Whether the open document's usage rights grant the right bit.
  virtual bool IsRightGranted(uint32_t right) = 0;
  // Whether the command is available now (its customisation state is 0).
  virtual bool IsCommandAvailable(int command) = 0;

  // The control's current mouse tool is one that makes or edits markups; the control's own
  // MouseTool member, which hosts may replace.
  virtual bool IsMarkupToolActive() = 0;
  virtual void PutMouseTool(int tool) = 0;
  // The panels, the takeoff bar and the information bar show the markups' state again.
  virtual void RefreshPanels(int argument) = 0;
  // Every bar is shown, hidden and enabled as the host's customisation says, then refreshed.
  virtual void UpdateControlVisibility() = 0;
  // The control's page (from 1), through its own member.
  virtual int GetCurrentPageNumber() = 0;
  virtual void PutCurrentPageNumber(int page) = 0;
  // The control's new-markup command (which may leave the request to the host), and its own
  // CloseAllMarkupReview member.
  virtual void RunNewMarkupCommand() = 0;
  virtual void CloseAllMarkupReview() = 0;
  // A host parameter set through the control's own member.
  virtual void SetControlParameter(const DLString& name, const DLString& value) = 0;

  virtual void FireMarkupFileEvent(MarkupFileEvent event, const DLString& fileName) = 0;
  // The edit markup was written under the name.
  virtual void OnMarkupEditSaved(const DLString& fileName) = 0;
  // Tells every part and the host that a markup document of the kind was closed.
  virtual void NotifyMarkupClosed(const DLString& fileName, MarkupKind kind) = 0;
  // A viewer event to the notification listener.
  virtual void NotifyListener(int32_t code, const DLString& fileName) = 0;
  // In file I/O integration mode, a file the control is done with goes back to the
  // integration under the kind; nothing otherwise.
  virtual void ReportTempOutputFile(int kind, const DLString& fileName) = 0;
  // A markup input file (raster or stamp entity) was loaded: the property display follows.
  virtual void OnMarkupInputFileLoaded() = 0;
  virtual void BeginBatchMarkupProcess() = 0;
  virtual void EndBatchMarkupProcess() = 0;
  // The question of the two strings in the control's yes/no/cancel dialog; true for Yes only.
  virtual bool AskYesNo(unsigned captionId, unsigned messageId) = 0;
  // A package still arriving is waited for; false when the user cancelled the wait.
  virtual bool WaitForCompleteDocument() = 0;
  // Whether every page of the open document is loaded, and loading the rest: true once all
  // are, false when a page could not be loaded or no document is open.
  virtual bool AreAllPagesLoaded() = 0;
  virtual bool LoadAllPages() = 0;

  // --- Markup properties the host is asked for first ---
  // Offers the "<|>"-joined hyperlinks (`property`) of the markups `ids` to the host through the
  // request event and its answer-object twin; `property` takes what the host left. True when the
  // control's own dialog is to ask the user (the host neither took the request nor answered it).
  virtual bool AskHostForMarkupProperty(int propertyType, const DLString& ids, DLString& property) = 0;
  // Offers the reason of the redaction `id` (empty when none is selected) to the host through the
  // request event and its answer-object twin; `reason` takes what the host left.
  virtual void AskHostForRedactionReason(const DLString& id, DLString& reason) = 0;
  // The reason becomes the first of the recent reasons and the one the next redaction is offered.
  virtual void AddRecentRedactionReason(const DLString& reason) = 0;
  // The selected markups' properties changed: the control compares its default properties again.
  virtual void OnMarkupPropertiesChanged() = 0;
  // A checkview or its replies changed: the checkview panel shows them again.
  virtual void OnCheckviewsChanged() = 0;
  // The control's own member that deletes the selected markups.
  virtual void DeleteSelectedMarkups() = 0;
  // The "Takeoff Category" dialog over `parent`, started with `values`, which take what the user
  // confirmed. `editedGuid` names the category being edited (empty for a new one): its own name
  // is not taken. True when the dialog ended with OK.
  virtual bool AskMeasureCategory(HWND parent, MeasureCategoryValues& values, const DLString& editedGuid) = 0;
  // A takeoff template gave errors while it was read or its categories were made: the control
  // reports the file as one that could not be loaded.
  virtual void ReportTakeoffTemplateFailure(const DLString& fileName) = 0;

  // --- Signing signature markups ---
  // Makes the named file available locally (it may be downloaded); false when it cannot be.
  virtual bool FetchFile(DLString& name) = 0;
  // Offers the signature marks' text forms (signature, initials, seal, name, title) to the
  // host, which may change them; true when the host did the editing.
  virtual bool AskSignatureStrings(std::array<DLString, 5>& marks) = 0;
  // Asks the host before a signature markup (by its id) is signed; false: it is not.
  virtual bool AllowSignatureItemSign(const DLString& itemId, bool signingAll) = 0;
  // Tells the host how many unsigned signature markups there were and how many got signed;
  // true when the host leaves the warning about those left unsigned on.
  virtual bool ReportAllSigned(int placeholders, int signedCount) = 0;
  // Whether the user, told that some remain unsigned, wants to see the signature marks.
  virtual bool AskToShowUnsignedItems() = 0;
  // Tells the host the marks' text forms (signature, initials, seal, name, title) after the user
  // set them.
  virtual void ReportSignatureStringsUpdate(const std::array<DLString, 5>& marks) = 0;

 protected:
  ~IMarkupManagerOwner() = default;
};

}  // namespace OXU
