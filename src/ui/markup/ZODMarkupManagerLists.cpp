// The markup manager's lists: the recent raster-markup and stamp-entity files and the files the
// raster and stamp tools place, and the deletion by filter.
#include <set>

#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/Settings.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "platform/kernel/files.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CMarkupDeletionFilterDlg.h"
#include "view/IRedlineableController.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

namespace {

// Loads raster and stamp files for the placing tools and keeps a recent list for each, runs
// consolidation, and deletes markups by filter. Both kinds of file share one loading path, chosen
// by a bool: a successful load adds the name to its recent list, a failed one removes it, and the
// file name getters later answer from that list. The lists travel to and from the settings as
// text. Deletion by filter turns a choice, asked in a dialog or passed in, into an element filter
// and runs it as one batch.
constexpr int32_t kMruListingSection = 9;
constexpr int32_t kMruRasterKey = 53;
constexpr int32_t kMruStampKey = 63;
// The commands that let the newest recent file be placed without the host naming one.
constexpr int kRasterFromRecentCommand = 146;
constexpr int kStampFromRecentCommand = 218;

// Asks for the attributes without opening the file, so a file locked by another program can still
// pass. A folder passes as well.
bool FileExists(const DLString& name) { return GetFileAttributesW(name.GetData()) != INVALID_FILE_ATTRIBUTES; }

// The activity-log event of a deletion by filter; the properties follow its start.
class DeleteAllMarkupLogEvent final : public CBaseLogEvent {
 public:
  // The reason and the colour are logged just for the mode that uses them, so deleting everything
  // records neither.
  explicit DeleteAllMarkupLogEvent(const MarkupDeletionChoice& choice) {
    LogBeginEvent(u"DeletaAllMarkup");
    LogProperty(u"TypeFilter", choice.mode == MarkupDeletionChoice::kAll ? u"All" : u"Vivavevus");
    if (choice.mode == MarkupDeletionChoice::kWithReason) LogProperty(u"ReasonFilter", choice.reason.GetData());
    if (choice.mode == MarkupDeletionChoice::kWithColor) LogColorProperty(u"ColorFilter", choice.color);
  }
};

}  // namespace

void ZODMarkupManager::SaveSettings() {
  CSettings* settings = owner_ != nullptr ? owner_->GetMarkupSettings() : nullptr;
  if (settings == nullptr) return;
  const DLString raster = recentRasterFiles_.ToStoredText(FileExists);
  // An empty text is not written, so a list with nothing to store leaves the earlier setting in
  // place instead of wiping it.
  if (raster.GetLength() != 0) settings->SetString(kMruListingSection, kMruRasterKey, raster.GetData());
  const DLString stamps = recentStampEntityFiles_.ToStoredText(FileExists);
  if (stamps.GetLength() != 0) settings->SetString(kMruListingSection, kMruStampKey, stamps.GetData());
  signatures_.SaveToSettings();
}

// The file test is handed over for the stamp list but not for the raster list. A recent raster
// file that has disappeared is noticed when LoadMarkupInputFile tries it and removes its name.
void ZODMarkupManager::LoadRecentFileLists() {
  CSettings* settings = owner_->GetMarkupSettings();
  if (settings == nullptr) return;
  recentRasterFiles_.FromStoredText(settings->GetString(kMruListingSection, kMruRasterKey), nullptr);
  recentStampEntityFiles_.FromStoredText(settings->GetString(kMruListingSection, kMruStampKey), FileExists);
}

// The name is what the recent list and the events carry, while the file is the path actually
// tested and given to the controller; the two may differ. The loaded flag is cleared first and set
// last, so it is false after any failure and also while the events and the owner's callback run.
bool ZODMarkupManager::LoadMarkupInputFile(const DLString& name, const DLString& file, bool raster) {
  (raster ? rasterMarkupLoaded_ : stampEntityLoaded_) = false;
  IRedlineableController* controller = owner_->GetMarkupController();
  RecentFileList& recent = raster ? recentRasterFiles_ : recentStampEntityFiles_;
  // The order matters: the controller is tested before use, and a missing file never reaches it. A
  // missing controller counts as a failed load too, and so takes the name off the recent list.
  const bool loaded = controller != nullptr && FileExists(file) &&
                      (raster ? controller->SetRasterImageFile(file) : controller->SetStampFile(file));
  if (!loaded) {
    recent.Remove(name);
    owner_->FireMarkupFileEvent(raster ? MarkupFileEvent::kRasterLoadFailure : MarkupFileEvent::kStampEntityLoadFailure,
                                name);
    return false;
  }
  recent.Add(name);
  owner_->FireMarkupFileEvent(raster ? MarkupFileEvent::kRasterLoaded : MarkupFileEvent::kStampEntityLoaded, name);
  owner_->OnMarkupInputFileLoaded();
  (raster ? rasterMarkupLoaded_ : stampEntityLoaded_) = true;
  return true;
}

bool ZODMarkupManager::LoadRasterMarkupFile(const DLString& name, const DLString& file) {
  return LoadMarkupInputFile(name, file, true);
}

bool ZODMarkupManager::LoadStampEntityFile(const DLString& name, const DLString& file) {
  return LoadMarkupInputFile(name, file, false);
}

// Finds the name of the file the tool will place. A file pending in the controller comes first;
// without one, the newest recent file is loaded if the command for that is available. The name is
// empty whenever the result is false.
bool ZODMarkupManager::GetMarkupInputFileName(DLString& name, bool raster) {
  name = DLString();
  IRedlineableController* markupController = owner_->GetMarkupController();
  ZODRedlineableController* controller = markupController != nullptr ? markupController->GetController() : nullptr;
  if (controller == nullptr) return false;
  const RecentFileList& recent = raster ? recentRasterFiles_ : recentStampEntityFiles_;
  DLString current;
  if (raster) {
    controller->GetPendingRasterFile(current);
  } else {
    controller->GetPendingStampTemplate(current);
  }
  if (current.GetLength() != 0) {
    // The controller knows the file path, but callers want the name it was loaded under, which
    // LoadMarkupInputFile put in the recent list. The path itself is the answer when that list is
    // empty.
    name = recent.IsEmpty() ? current : recent.Newest();
    return true;
  }
  if (!owner_->IsCommandAvailable(raster ? kRasterFromRecentCommand : kStampFromRecentCommand) || recent.IsEmpty())
    return false;
  name = recent.Newest();
  // Recent entries hold just the name, so it serves as the path too. If this load fails the entry
  // is dropped, and the next call tries the one after it.
  if (LoadMarkupInputFile(name, name, raster)) return true;
  name = DLString();
  return false;
}

bool ZODMarkupManager::GetRasterMarkupFileName(DLString& name) { return GetMarkupInputFileName(name, true); }

bool ZODMarkupManager::GetStampEntityFileName(DLString& name) { return GetMarkupInputFileName(name, false); }

// Merges the open review markups into the edit markup. The reviews are closed once the controller
// reports success, so a failed merge leaves them open.
bool ZODMarkupManager::ConsolidateMarkups(bool takeOwnership) {
  constexpr int kConsolidateCommand = 194;
  IRedlineableController* controller = owner_->GetMarkupController();
  if (controller == nullptr || !owner_->IsCommandAvailable(kConsolidateCommand) || reviewDocuments_.empty())
    return false;
  controller->SetConsolidationEnabled(true);
  // Consolidation needs an edit markup to receive the markups, so a new one is started if none is
  // loaded. The command may fail to make one, hence the second test below.
  if (!IsMarkupEditLoaded()) owner_->RunNewMarkupCommand();
  if (!IsMarkupEditLoaded() || !controller->ConsolidateMarkups(takeOwnership)) return false;
  owner_->CloseAllMarkupReview();
  return true;
}

bool ZODMarkupManager::DeleteMarkupsByFilter(bool showDialog) {
  IRedlineableController* controller = owner_->GetMarkupController();
  if (editMarkup_ == nullptr || controller == nullptr) return false;
  MarkupDeletionChoice choice;
  if (showDialog) {
    CMarkupDeletionFilterDlg dialog(dialogOwner_);
    // The set removes duplicates and sorts, so each reason is offered once and in order.
    std::set<DLString> reasons;
    CollectRedactionReasons(owner_->GetMarkupHost(), reasons);
    dialog.SetReasons(std::vector<DLString>(reasons.begin(), reasons.end()));
    if (const CRedlineElementProperties* defaults = controller->GetDefaultMarkupProperties())
      dialog.SetColor(defaults->BlockoutColor.ToColorRef());
    if (dialog.DoModal(DialogParent()) != IDOK) return false;
    choice.mode = dialog.GetMode();
    choice.reason = dialog.GetReason();
    choice.color = dialog.GetColor();
  }
  // After the modal loop the controller pointer held here may be stale. The overload fetches it
  // again and repeats the edit markup test, so nothing from before the dialog is relied on.
  return DeleteMarkupsByFilter(choice);
}

bool ZODMarkupManager::DeleteMarkupsByFilter(const MarkupDeletionChoice& choice) {
  IRedlineableController* controller = owner_->GetMarkupController();
  if (editMarkup_ == nullptr || controller == nullptr) return false;
  ZODRedlineElementFilter filter;
  // Deleting everything adds no condition to the filter. The other modes limit it to blockouts and
  // to one property, whose bit in the mask says which of the property values is compared.
  if (choice.mode != MarkupDeletionChoice::kAll) {
    filter.ElementTypes = {kRedlineBlockout};
    if (choice.mode == MarkupDeletionChoice::kWithReason) {
      // A blockout's reason is matched through its comment property.
      filter.PropertyConditionMask = RedlineMask::kComment;
      filter.PropertyValues.Comment = choice.reason;
    } else {
      filter.PropertyConditionMask = RedlineMask::kBlockoutColor;
      filter.PropertyValues.BlockoutColor = DLColor::FromColorRef(choice.color);
    }
  }
  DeleteAllMarkupLogEvent logEvent(choice);
  // The deletion and the deselection run inside one batch, and there is no return between begin
  // and end that would leave it open.
  owner_->BeginBatchMarkupProcess();
  controller->DeleteMarkupsAccepted(filter);
  editMarkup_->DeselectAll();
  owner_->EndBatchMarkupProcess();
  return true;
}

}  // namespace OXU
