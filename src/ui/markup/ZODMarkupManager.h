// The control-side owner of the markup documents open on the current document: at most one edit
// markup (the document the user changes and saves), at most one stamp template (which takes the
// edit markup's place while it is open) and any number of review markups, opened read-only
// beside it. It opens, creates, saves and closes them for the control's members, attaches them
// to the open document, tells the host what happened, and keeps the recent raster-markup and
// stamp-entity files. A container of the control without a window: it draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/tools/CTakeoffCategorySet.h"
#include "ui/markup/IMarkupManagerOwner.h"
#include "ui/markup/MarkupNameLists.h"
#include "ui/markup/MarkupPropertiesManager.h"
#include "ui/markup/SignatureStrings.h"
#include "ui/markup/dialogs/IReviewMarkupList.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class CMrkEntityManager;
class CRedlineCheckviewElement;
class CRedlineCheckviewReplyElement;
class CRedlineElement;
class CRedlineableDisplayListApp;
class IMarkupDialogOwner;
class ZODRedlineDocument;

// The listener codes of the markup documents.
constexpr int32_t kListenerMarkupClosed = 2;
constexpr int32_t kListenerMarkupOpened = 3;
constexpr int32_t kListenerReviewOpened = 4;
constexpr int32_t kListenerStampTemplateClosed = 9;
constexpr int32_t kListenerStampTemplateOpened = 10;

// The integration report kinds of closed markup documents.
constexpr int kReportEditClosed = 3;
constexpr int kReportReviewClosed = 4;
constexpr int kReportStampTemplateClosed = 12;

// The usage rights that let markup documents be attached.
constexpr uint32_t kRightEditMarkups = 128;
constexpr uint32_t kRightViewMarkups = 2;

// What the deletion filter asks to delete: every markup, or the redactions of one reason or
// one fill colour.
struct MarkupDeletionChoice {
  enum Mode { kAll = 0, kWithReason = 1, kWithColor = 2 };
  int mode = kAll;
  DLString reason;
  COLORREF color = 0;
};

class ZODMarkupManager : public COX2DControlContainer, public IReviewMarkupList {
 public:
  ZODMarkupManager(HWND parentWindow, IMarkupDialogOwner* dialogOwner, IMarkupManagerOwner* owner);
  // Closes every markup document (with its notices) and stores the recent-file lists.
  ~ZODMarkupManager() override;

  // --- Container operations ---
  void Refresh() override { UpdateEditMarkupAuthor(); }
  void UpdateChildren() override { UpdateEditMarkupAuthor(); }
  void OnDocumentLoaded() override;
  void OnDocumentClosed();
  void SaveSettings();

  // --- Queries ---
  const DLString& GetEditMarkupFileName() const { return editFileName_; }
  const DLString& GetStampTemplateFileName() const { return stampFileName_; }
  // -1: every review file name joined with "*"; a valid index: that name; else empty.
  DLString GetReviewMarkupFileName(int index) const override;
  int GetReviewMarkupCount() const override { return static_cast<int>(reviewDocuments_.size()); }
  bool IsMarkupEditLoaded() const;
  bool IsEditMarkupDirty() const;
  bool IsStampTemplateLoaded() const;
  bool IsStampTemplateDirty() const;
  bool HasRedactionsToBurnIn() const;
  bool IsAnyMarkupLoaded() const;
  bool IsInEditMarkup(const CRedlineElement* markup) const;
  bool IsEditMarkupStored() const { return editStored_; }
  bool IsStampTemplateStored() const { return stampStored_; }
  ZODRedlineDocument* GetEditMarkup() const { return editMarkup_.get(); }
  ZODRedlineDocument* GetStampTemplate() const { return stampTemplate_.get(); }
  // The index of the review markup of that file; -1 when it is not open for review.
  int FindReviewMarkup(const DLString& fileName) const;
  void GetRecentRasterMarkupFiles(std::vector<DLString>& list) const;
  void GetRecentStampEntityFiles(std::vector<DLString>& list) const;

  // --- Documents (each true on success) ---
  bool NewEditMarkup();
  bool NewStampTemplate();
  bool OpenEditMarkup(const DLString& fileName);
  bool OpenStampTemplate(const DLString& fileName);
  // Names separated by "*"; the result of the last file opened (false when none was tried).
  bool OpenReviewMarkups(const DLString& fileNames);
  // The version test of every "*"-separated name before they are opened: (code, name) pairs
  // of the files that cannot be opened go to `refused` (the first name of each code), and
  // `needsConfirmation` tells that some file's extents differ from the document's; true when
  // at least one is current.
  bool CheckReviewMarkupVersions(const DLString& fileNames, std::vector<std::pair<int, DLString>>& refused,
                                 bool& needsConfirmation);
  bool SaveEditMarkup();
  bool SaveEditMarkupAs(const DLString& fileName);
  // The page's markups of every attached markup document as a DXF drawing in `fileName`.
  bool SaveEditMarkupAsDXF(const DLString& fileName, int page) const;
  bool SaveStampTemplate();
  bool SaveStampTemplateAs(const DLString& fileName);
  void CloseEditMarkup();
  void CloseStampTemplate();
  void CloseReviewMarkup(int index) override;
  void CloseAllReviewMarkups();
  void MarkEditMarkupModified();
  bool UpdateEditMarkupAuthor();
  // Deletes, as one undoable change, the markups of the edit markup that the deletion filter
  // dialog (with `showDialog`) accepts, every markup without it, and logs the deletion; false
  // when the dialog was not ended with OK.
  bool DeleteMarkupsByFilter(bool showDialog);
  bool DeleteMarkupsByFilter(const MarkupDeletionChoice& choice);
  // The review markups merged into the edit markup (made when none is open) and closed; false
  // without review markups or when the merge is refused.
  bool ConsolidateMarkups(bool takeOwnership);
  // The close-for-review prompt over the review markups, owned by the window; IDOK when the
  // chosen ones were closed.
  intptr_t ChooseReviewMarkupsToClose(HWND parent);

  // --- Raster markup and stamp entity files ---
  bool LoadRasterMarkupFile(const DLString& name, const DLString& file);
  bool LoadStampEntityFile(const DLString& name, const DLString& file);
  bool GetRasterMarkupFileName(DLString& name);
  bool GetStampEntityFileName(DLString& name);

  // Runs the "Copy to Designated Pages" dialog, asks the user to confirm, waits for a package
  // still arriving, loads the pages not yet loaded under the status dialog, and copies the
  // selected markups of the current page to every other page or to the pages chosen, as one
  // batch; false when nothing was copied (no controller, cancelled, a page that would not load).
  bool CopySelectionToChosenPages();
  // The work of the status dialog: loading every page for the copy.
  void RunOperation(int32_t operation) override;

  // --- Takeoff template ---
  // The template's categories created in the edit markup; false without an edit markup or
  // when the file cannot be read (name and state unchanged).
  bool OpenTakeoffTemplate(const DLString& fileName);
  // The categories of every open markup document written to the file, a new template when
  // saving under a new name; the file becomes the open template. False, changing nothing, when
  // the file could not be written.
  bool SaveTakeoffTemplate(const DLString& fileName, bool saveAs);
  // Forgets the template; a markup tool gives way to the select tool.
  void CloseTakeoffTemplate();
  const DLString& GetTakeoffTemplateFileName() const { return takeoffFileName_; }
  bool IsTakeoffTemplateOpen() const { return takeoffOpen_; }
  bool IsTakeoffTemplateModified() const { return takeoffModified_; }

  // --- Measure categories ---
  // The categories that are not deleted, of the edit markup and then of each review markup.
  std::vector<const CMeasureCategoryRecord*> GetMeasureCategories() const;
  // The first live category of that GUID (a longer text is read by its last 32 characters),
  // over the same documents in the same order; null when there is none.
  CMeasureCategoryRecord* FindMeasureCategory(const DLString& guid) const;
  CMeasureCategoryRecord* GetCurrentMeasureCategory() const { return FindMeasureCategory(currentCategory_); }
  const DLString& GetCurrentMeasureCategoryGuid() const { return currentCategory_; }
  // Makes a live category current and refreshes the panels; nothing without a controller, for
  // an unknown or deleted category, or for the current one in any letter case.
  void SetCurrentMeasureCategory(const DLString& guid, int refresh);
  // Whether another live category of the edit markup (not the one of `guid`) has the name,
  // in any letter case.
  bool MeasureCategoryNameExists(const DLString& name, const DLString& guid) const;
  // A new category of the edit markup, typed in the category dialog (which starts from the
  // current category, else from the takeoff defaults), made as one undoable change and made
  // current; its GUID as 32 hexadecimal digits, empty without an edit markup or when the dialog
  // was cancelled.
  DLString CreateMeasureCategory();
  // A live category of the edit markup changed in the category dialog as one undoable change
  // (its kind stays); its measurements are computed again. False when the edit markup has no
  // such category or the dialog was cancelled.
  bool EditMeasureCategory(const DLString& guid);
  // Deletes a live category of the edit markup as one undoable change; the current category is
  // forgotten with it. False when there is none of that GUID.
  bool DeleteMeasureCategory(const DLString& guid);
  // Every measurement of every live category computed again, then the bars refreshed.
  void RecomputeMeasurements();
  // The current category's colour and settings become what new measurements take.
  void ApplyCurrentCategoryToDefaults();
  const MeasureCategoryValues& GetTakeoffDefaults() const { return takeoffDefaults_; }
  // The markups or the selection changed: a sole selected measurement makes its category current.
  void OnMarkupChanged();

  // --- Burning the markups into an output ---
  // Every review markup, and the edit markup when asked, shows its redactions burnt in (its
  // own display state is remembered), and the burn-in is noted.
  void PrepareBurnIn(bool withEditMarkup);
  // The markups prepared show as they did before. A burn-in that reached no output (the write
  // failed or was cancelled) leaves the note as it was before it.
  void ResetMarkupsAfterBurnIn(bool reachedOutput);
  bool IsBurnInPrepared() const { return burnIn_.prepared; }
  // The markups were burnt into an output since a document was loaded into the manager.
  bool IsBurnedIn() const { return burnIn_.burnedIn; }

  // --- The user's signature marks ---
  SignatureStrings& GetSignatureStrings() { return signatures_; }

  // --- Changemark notes, in the note dialog ---
  // The note of the changemark just made: the title proposed from the running number, an empty
  // text and the choice of the last confirmed note preselected. OK gives the changemark its
  // note; Cancel deletes the changemark again.
  void EditNewChangemarkNote();
  // The note of the current changemark, filled in; OK writes it back as one undoable step,
  // Cancel changes nothing.
  void EditChangemarkNote();

  // --- Markup properties asked of the host, then of the user ---
  // The kind of property the host requests name: the hyperlink.
  static constexpr int kHyperlinkProperty = 0;
  // The longest redaction reason kept: as long as a markup's comment may be.
  static constexpr int kMaxRedactionReason = ZODMarkupProperties::kCommentCapacity;
  MarkupPropertiesManager& GetMarkupProperties() { return properties_; }
  // The one markup of the edit markup (else of the stamp template) that is selected; null when
  // none or several are.
  CRedlineElement* GetSoleMarkup() const;
  // The hyperlink of the selected markups: the host may answer it (a list of links in the order
  // of the markups), else the user types it in the hyperlink dialog, which every selected markup
  // then takes as one undoable step. True when the dialog was confirmed.
  bool EditHyperlinks();
  const std::vector<DLString>& GetRecentHyperlinks() const { return recentHyperlinks_; }
  // The reason of the redaction just drawn, preset with `reason`: the host may change it; the
  // final reason goes into `reason`, becomes the selected redaction's reason and the first of
  // the recent reasons. False without a controller.
  bool RequestRedactionReason(DLString& reason);
  // Appends the reasons of the selected redactions that are not deleted; how many.
  int GetSelectedRedactionReasons(std::vector<DLString>& reasons) const;
  // Over the selected arrows with arrow ends that are not deleted: `start` is set when they differ in
  // their start arrow (present or type), `end` likewise for the end arrow; both false first.
  void GetArrowMixedState(bool& start, bool& end) const;
  // The "<|>"-separated markups selected (action 0), deselected (1) or signed (2, signature
  // markups only); the answer of the last selection change.
  bool ModifyMarkupEntities(const DLString& ids, int action, CMrkEntityManager& entities);

  // --- Checkviews ---
  // The replies that answer the checkview and are not deleted, oldest first.
  std::vector<const CRedlineCheckviewReplyElement*> GetCheckviewReplies(const CRedlineElement* checkview) const;
  // The status of the newest reply (1 Ok, 2 Not Ok), 0 without one.
  int GetCheckviewStatus(const CRedlineElement* checkview) const;
  // The same for every answered checkview at once, by its conversation (ConversationKey): one
  // walk over the markups however many checkviews there are.
  std::map<std::string, int> GetCheckviewStatuses() const;
  static std::string ConversationKey(const GUID& conversation);
  // "Ok", "Not Ok", or "Unchecked" for any other status.
  static DLString CheckviewStatusText(int status);
  // The newest reply's status text and author: "Unchecked" without replies, `statusText`
  // unchanged for a status other than Ok or Not Ok. False without a checkview or a document.
  bool GetCheckviewStatusText(const CRedlineElement* checkview, DLString& statusText, DLString& author) const;
  // A reviewer's answer to the checkview, made in the edit markup (a new one when none is
  // loaded); with `showDialog` its text is asked in the checkview dialog and Cancel adds nothing.
  bool AddCheckviewReply(CRedlineElement* checkview, int status, bool showDialog);
  // The checkview just drawn, when it is the sole selected markup, is given the instructions typed
  // in the checkview dialog; Cancel takes the checkview away again.
  void EditCheckview();
  // The instructions of the sole selected checkview, edited in the checkview dialog as one
  // undoable step.
  void EditCheckviewTitle();
  // Deletes the sole selected checkview.
  void DeleteCheckview();
  void SelectCheckview(const GUID& guid);
  // The checkview selected last; null when it is gone.
  CRedlineElement* GetSelectedCheckview() const;
  // Only the user who wrote a checkview edits it (names compared ignoring case).
  bool MayEditCheckview(const CRedlineElement* checkview) const;

 private:
  // Loads every page of the document, under the status dialog while any is missing; false when
  // a page could not be loaded.
  bool LoadEveryPage();
  ZODRedlineDocument* AttachedDocument() const;
  // The sole selected markup when it is a checkview that is not deleted; null otherwise.
  CRedlineCheckviewElement* SoleCheckview() const;
  // The checkview replies that are not deleted, oldest first.
  void VisitCheckviewReplies(const std::function<void(const CRedlineCheckviewReplyElement&)>& visit) const;
  // The markups of the attached markup document that are selected and not deleted.
  std::vector<CRedlineElement*> SelectedMarkups() const;
  void AddRecentHyperlink(const DLString& link);
  // A new empty markup document owned by the application, attached for editing; null when
  // the open document's rights refuse it.
  std::unique_ptr<ZODRedlineDocument> NewAttachedForEditing();
  bool HasDocumentAndControl() const;
  // The application's changemark list, while the edit markup is attached and a controller is
  // there to change it; null otherwise.
  CRedlineableDisplayListApp* ChangemarkList() const;
  // A modal dialog lets messages through, which may close the document or change the list:
  // the changemark's entry looked up again once it ended (-1 when it is gone), and the list.
  int FindChangemarkAfterDialog(GUID guid, CRedlineableDisplayListApp*& list) const;
  // The active window, else the manager's own: what the manager's dialogs are run over.
  HWND DialogParent() const;
  // The open document reports an attached edit markup (or stamp template).
  bool IsAttached() const;
  bool IsHeldAndAttached(const std::unique_ptr<ZODRedlineDocument>& document) const;
  bool OpenReviewMarkupFile(const DLString& fileName);
  // Detaches and deletes a held document; its notices are the caller's.
  void Discard(std::unique_ptr<ZODRedlineDocument>& document);
  // Closes the edit markup or the stamp template with its notices, and forgets its name.
  void CloseEdited(std::unique_ptr<ZODRedlineDocument>& document, DLString& fileName, bool& stored, MarkupKind kind);
  void LoadRecentFileLists();
  bool LoadMarkupInputFile(const DLString& name, const DLString& file, bool raster);
  bool GetMarkupInputFileName(DLString& name, bool raster);

  IMarkupDialogOwner* dialogOwner_;
  IMarkupManagerOwner* owner_;
  std::vector<std::unique_ptr<ZODRedlineDocument>> reviewDocuments_;
  std::vector<DLString> reviewFileNames_;
  std::unique_ptr<ZODRedlineDocument> editMarkup_;
  DLString editFileName_;
  bool editStored_ = false;
  std::unique_ptr<ZODRedlineDocument> stampTemplate_;
  DLString stampFileName_;
  bool stampStored_ = false;
  RecentFileList recentRasterFiles_;
  bool rasterMarkupLoaded_ = false;
  RecentFileList recentStampEntityFiles_;
  bool stampEntityLoaded_ = false;
  CTakeoffCategorySet takeoffTemplate_;
  DLString takeoffFileName_;
  bool takeoffOpen_ = false;
  bool takeoffModified_ = false;
  // The current category as 32 hexadecimal digits; empty when none.
  DLString currentCategory_;
  // Length in metres, metric, halves, one decimal; no name.
  MeasureCategoryValues takeoffDefaults_{DLString(), MeasureUnitSettings::Of(0, 2, 2, 1, 1), DLColor(), true};
  SignatureStrings signatures_{owner_, dialogOwner_};
  struct BurnInState {
    struct Shown {
      ZODRedlineDocument* document;
      bool editable;
      int mode;
    };
    bool prepared = false;
    bool burnedIn = false;
    bool burnedInBefore = false;
    std::vector<Shown> shown;
  };
  // Whether the document is still one the manager holds (a modal loop may have closed it).
  bool Holds(const ZODRedlineDocument* document) const;
  BurnInState burnIn_;
  // The notes confirmed in the new-changemark dialog, and the choice made in the last of them.
  int changemarkCounter_ = 0;
  int lastChangemarkState_ = -1;
  MarkupPropertiesManager properties_{owner_};
  // The links confirmed in the hyperlink dialog, oldest first, none twice (ignoring case).
  std::vector<DLString> recentHyperlinks_;
  GUID selectedCheckview_{};
};

}  // namespace OXU
