/*
 * Builds and takes down the objects that show an opened file, and asks for the passwords an open
 * may need. OpenDocument and OpenCompareDocument create a document and share LoadFile, which picks
 * the source, calls OpenWithPasswords and turns its result into an error code. compareIsCurrent
 * decides which document those shared steps work on, so it has to be set before LoadFile runs.
 * During the open a loader can call back into RequestEnginePassword, whose outcome reaches
 * LoadFile through the two enginePassword members. The objects are linked by plain pointers, so
 * detaching comes before deletion.
 */
#include "control/services/ZODTriadManager.h"

#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"
#include "control/services/PasswordDialogs.h"
#include "foundation/SecretWipe.h"
#include "displaylist/document/ZODOpenHelper.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODIsoBanners.h"

namespace OXU {

namespace {

// The application texts the control hands over; 10, 11, 12 and 32 are the engine's own.
constexpr int kLastApplicationText = 52;
bool IsEngineOwnText(int index) { return index == 10 || index == 11 || index == 12 || index == 32; }
// The application keeps at most this many characters of a text.
constexpr int kApplicationTextCapacity = 255;

// Entries allowed for the open and the unredacted view's passwords in one open, and for a
// loader's requests in one load.
constexpr int kPasswordTries = 3;
// Password types of FileIsPasswordProtected.
constexpr int kOpenPasswordType = 0;
constexpr int kRedactionPasswordType = 1;
constexpr int kEnginePasswordType = 2;
// The UI customisation's command that allows asking the host for a network password.
constexpr int kNetworkPasswordCommand = 265;

bool HasPrintBannerSet(CDLOXElaborateDocument* document) {
  return document != nullptr && !document->GetIsoBanners().printSet.IsEmpty();
}

bool HasScreenBannerText(CDLOXElaborateDocument* document) {
  if (document == nullptr) return false;
  const ZODIsoBanners& banners = document->GetIsoBanners();
  return banners.screenBanner.text.GetLength() > 0 || banners.screenWatermark.text.GetLength() > 0;
}

}  // namespace

// LoadFile calls this when no more passwords will be asked for, so a password result here is
// final: three wrong open passwords, for example, give 101.
int OpenResultToErrorCode(int result) {
  switch (result) {
    case kOpenDone: return 0;
    case kOpenPasswordNeeded: return 101;
    case kOpenExpired: return 102;
    case kOpenFailed: return 21;
    case kOpen3DOnly: return 104;
    case kOpenNotYetViewable: return 105;
    case kOpenUnredactedNeedsPassword: return 106;
    case kOpenClockAdjusted: return 107;
    case kOpenNetworkPassword: return 109;
    default: return 1;  // 8 (nothing to open) and every unknown result
  }
}

ZODTriadManager::ZODTriadManager(IControlOwner* owner) : owner_(owner) {
  app_.Attach(owner_->GetUICallback(), true);
  SetApplicationTexts();
}

ZODTriadManager::~ZODTriadManager() {
  // The view forgets its documents before they go. The owner is going too: whatever it ran
  // over the triad has ended.
  ReleaseTriad();
  // DetachTriad returns early when the triad is incomplete and then leaves a compare document
  // alone, so it is dropped here.
  compareDocument_.reset();
}

// Index and resource id run in step: index 5 is loaded from kApplicationTexts + 5. The loop covers
// 0 to 52 and skips four, so 49 texts are set.
void ZODTriadManager::SetApplicationTexts() {
  for (int index = 0; index <= kLastApplicationText; ++index) {
    if (IsEngineOwnText(index)) continue;
    DLString text = LoadResourceString(*owner_, ControlString::kApplicationTexts + index);
    if (text.GetLength() > kApplicationTextCapacity) text = text.Left(kApplicationTextCapacity);
    app_.SetText(index, text);
  }
}

std::unique_ptr<CDLOXElaborateDocument> ZODTriadManager::NewDocument() {
  auto document = std::make_unique<CDLOXElaborateDocument>();
  document->SetForceDocViewBehavior(owner_->GetForceDocViewBehavior());
  document->SetOwner(&app_);
  // The pages of a package delivered part by part are asked of the control when first needed.
  document->SetUICallback(owner_->GetUICallback());
  document->SetReportCallback(owner_->GetGeneratorReportCallback());
  document->SetContainerClock(containerClock_, containerLastSeen_);
  return document;
}

// Call this before a document is created: NewDocument hands the two pointers over once, and
// documents that already exist are not updated.
void ZODTriadManager::SetContainerClock(std::shared_ptr<CSCFClock> clock, std::shared_ptr<CSCFLastSeenStore> lastSeen) {
  containerClock_ = std::move(clock);
  containerLastSeen_ = std::move(lastSeen);
}

bool ZODTriadManager::CreateTriad() {
  DestroyTriad();
  if (!controller_) controller_ = std::make_unique<ZODCompareController>();
  document_ = NewDocument();
  if (!view_) view_ = std::make_unique<ZODCompareView>();
  if (!controller_ || !document_ || !view_) return false;
  controller_->SetOwner(&app_);
  view_->CreateMagnifier();
  view_->SetOwner(&app_);
  // The view gets its document and markup host before the controller gets the view. DetachTriad
  // undoes these links and must be kept in step with them.
  view_->AttachDocument(document_.get());
  view_->AttachRedlineDocument(&document_->GetMarkupHost());
  controller_->AttachView(view_.get());
  controller_->AttachRedlineableView(view_.get());
  owner_->CreateFocusViewDialog();
  return true;
}

// The compare document goes first, while the view can still be told about it; then the controller
// lets go of the view, and the view of the primary document. An incomplete triad is skipped, as
// CreateTriad links nothing until all three objects exist.
void ZODTriadManager::DetachTriad() {
  if (!view_ || !document_ || !controller_) return;
  CloseCompareDocument();
  controller_->DetachRedlineableView(view_.get());
  controller_->DetachView(view_.get());
  view_->DetachDocument(document_.get());
  view_->OnRedlineDocumentClosed(&document_->GetMarkupHost());
}

// The focused review ends first because its view and controller may be the active ones, and it
// runs over the triad that ReleaseTriad deletes.
void ZODTriadManager::DestroyTriad() {
  owner_->EndFocusedReview();
  ReleaseTriad();
}

// The active pointers are not owned; clearing them makes GetActiveView and GetActiveController
// fall back to the triad's own, which are null afterwards. A second call changes nothing.
void ZODTriadManager::ReleaseTriad() {
  SetActiveTriad(nullptr, nullptr);
  DetachTriad();
  document_.reset();
  view_.reset();
  controller_.reset();
}

int ZODTriadManager::OpenDocument(const DLString& path, const DLString& kind, const uint8_t* buffer,
                                  int32_t length, bool fromStream) {
  if (!CreateTriad()) return 103;
  const int code = LoadFile(path, kind, buffer, length, fromStream);
  if (code != 0) return code;  // the control destroys the triad
  controller_->GotoPage(0);
  GetCurrentDocument()->LoadPage(0);
  return 0;
}

// compareIsCurrent is raised only while the load runs, so that LoadFile and the password steps
// work on the compare document. Only a loaded document is attached to the view; the primary is
// current again on return, whatever the code.
int ZODTriadManager::OpenCompareDocument(const DLString& path, const DLString& kind, const uint8_t* buffer,
                                         int32_t length, bool fromStream) {
  CloseCompareDocument();
  compareDocument_ = NewDocument();
  if (!compareDocument_) return 103;
  compareIsCurrent = true;
  const int code = LoadFile(path, kind, buffer, length, fromStream);
  if (code == 0) {
    compareDocument_->LoadPage(0);
    AttachCompareDocument();
  }
  // A failed compare document stays until the control closes it.
  compareIsCurrent = false;
  return code;
}

void ZODTriadManager::AttachCompareDocument() {
  if (!controller_ || !document_ || !view_ || !compareDocument_) return;
  view_->AttachRedlineDocument(&compareDocument_->GetMarkupHost());
  compareAttached_ = true;
}

void ZODTriadManager::CloseCompareDocument() {
  if (compareDocument_) {
    // The view lets the document go before it is deleted.
    if (compareAttached_ && view_) view_->OnRedlineDocumentClosed(&compareDocument_->GetMarkupHost());
    compareAttached_ = false;
    compareDocument_.reset();
  }
  compareIsCurrent = false;
}

// Sources are tried in the order memory, stream, path: a buffer of length 0 falls through to the
// stream if fromStream is set, otherwise to the path.
int ZODTriadManager::LoadFile(const DLString& path, const DLString& kind, const uint8_t* buffer, int32_t length,
                              bool fromStream) {
  CDLOXElaborateDocument* document = GetCurrentDocument();
  if (document == nullptr) return 21;
  if (buffer != nullptr && length > 0) {
    document->SetSourceMemory(buffer, length);
  } else if (fromStream) {
    document->SetSourceStream(owner_->GetReadingCallback());
  } else {
    document->SetSourcePath(&path);
  }
  ZODOpenHelper& helper = document->GetOpenHelper();
  helper.SetKind(kind);
  helper.SetOption(0);
  enginePasswordTries_ = 0;
  enginePasswordAbandoned_ = false;
  const int result = OpenWithPasswords();
  if (result == 0 && view_) view_->SetInitialViewRecord(owner_->GetInitialViewRecord());
  const int code = OpenResultToErrorCode(result);
  // A declined password request makes the open fail as a wrong password, but only when it did
  // fail: an open that succeeded keeps its result.
  const bool abandoned = enginePasswordAbandoned_;
  enginePasswordAbandoned_ = false;
  enginePasswordTries_ = 0;
  // If the user cancels a loader's request and the open ends as 21, the caller gets 29; if the
  // loader managed without the password, 0 stays 0.
  return abandoned && code != 0 ? 29 : code;
}

// Each step may produce the result the next one handles, so one file can ask for the open, the
// redaction and the network password in turn. A result that belongs to an earlier step is returned
// as it is.
int ZODTriadManager::OpenWithPasswords() {
  CDLOXElaborateDocument* document = GetCurrentDocument();
  if (document == nullptr) return kOpenNothingToOpen;
  ZODOpenHelper& helper = document->GetOpenHelper();
  int result = helper.Open();
  if (result == kOpenPasswordNeeded) result = AskOpenPassword(helper);
  if (result == kOpenUnredactedNeedsPassword) result = AskRedactionPassword(helper);
  if (result == kOpenNetworkPassword) result = RequestNetworkPassword();
  return result;
}

// The host is told once, before the first dialog, and can set prompt to 0 to suppress it. That or
// a cancelled dialog leaves kOpenPasswordNeeded, which becomes 101. Three wrong passwords show two
// messages, at left 3 and 2.
int ZODTriadManager::AskOpenPassword(ZODOpenHelper& helper) {
  owner_->StopBusyAnimation();
  int result = kOpenPasswordNeeded;
  for (int left = kPasswordTries; left > 0 && result == kOpenPasswordNeeded; --left) {
    ZODPasswordCtrl dialog(owner_, false);
    if (left == kPasswordTries) {
      long prompt = 1;
      owner_->FireFileIsPasswordProtected(kOpenPasswordType, prompt);
      if (prompt == 0) break;
    }
    if (dialog.DoModal(GetActiveWindow()) != IDOK) break;
    helper.SetPassword(dialog.GetText());
    result = helper.Open();
    // The last wrong password is told by the open's error instead.
    if (result == kOpenPasswordNeeded && left > 1) {
      ShowPasswordMessage(ControlString::kInvalidPasswordMessage, ControlString::kSecuredCaption);
    }
  }
  return result;
}

// Unlike in AskOpenPassword, declining does not break the loop but opens again without a new
// password; any other result then ends it. A declined pass uses up a try, and the message follows
// each wrong password, the last included.
int ZODTriadManager::AskRedactionPassword(ZODOpenHelper& helper) {
  int result = kOpenUnredactedNeedsPassword;
  for (int left = kPasswordTries; left > 0 && result == kOpenUnredactedNeedsPassword; --left) {
    CRedactionPasswordDlg dialog(owner_);
    long prompt = 1;
    if (left == kPasswordTries) owner_->FireFileIsPasswordProtected(kRedactionPasswordType, prompt);
    if (prompt == 0 || dialog.DoModal(GetActiveWindow()) != CRedactionPasswordDlg::kEnter) {
      // Without a new password the open shows the file redacted.
      result = helper.Open();
      continue;
    }
    helper.SetRedactionPassword(dialog.GetText());
    result = helper.Open();
    if (result == kOpenUnredactedNeedsPassword) {
      ShowPasswordMessage(ControlString::kInvalidRedactionPassword, ControlString::kSecuredCaption);
    }
  }
  return result;
}

int ZODTriadManager::RequestNetworkPassword() {
  CDLOXElaborateDocument* document = GetCurrentDocument();
  if (document == nullptr || !owner_->IsCommandAvailable(kNetworkPasswordCommand)) return kOpenNetworkPassword;
  DLString password;
  if (!owner_->FireRequestNetworkCSFPassword(password)) return kOpenNetworkPassword;
  ZODOpenHelper& helper = document->GetOpenHelper();
  helper.SetNetworkPassword(password);
  WipeSecret(password);
  return helper.Open();
}

// Being asked again within one load means the last password was refused, hence the message when
// the count is above 0. Only an entered password raises the count: at 0, 1 and 2 the dialog can
// appear, at 3 the request is declined. Each decline sets enginePasswordAbandoned_, which LoadFile
// reads after the open.
bool ZODTriadManager::RequestEnginePassword(DLString& password) {
  owner_->StopBusyAnimation();
  if (enginePasswordTries_ >= kPasswordTries) {
    enginePasswordAbandoned_ = true;
    return false;
  }
  if (enginePasswordTries_ > 0) {
    ShowPasswordMessage(ControlString::kInvalidPasswordMessage, ControlString::kInvalidPasswordMessage);
  }
  ZODPasswordCtrl dialog(owner_, true);
  if (enginePasswordTries_ == 0) {
    long prompt = 1;
    owner_->FireFileIsPasswordProtected(kEnginePasswordType, prompt);
    if (prompt == 0) {
      enginePasswordAbandoned_ = true;
      return false;
    }
  }
  if (dialog.DoModal(GetActiveWindow()) != IDOK) {
    enginePasswordAbandoned_ = true;
    return false;
  }
  ++enginePasswordTries_;
  // The caller's old password is wiped first, because assignment alone could leave its characters
  // in released memory.
  WipeSecret(password);
  password = dialog.GetText();
  return true;
}

void ZODTriadManager::ShowPasswordMessage(unsigned text, unsigned caption) {
  MessageBoxW(owner_->GetControlWindow(), LoadResourceString(*owner_, text).GetData(),
              LoadResourceString(*owner_, caption).GetData(), MB_OK);
}

CDLOXElaborateDocument* ZODTriadManager::GetCurrentDocument() const {
  return compareIsCurrent ? compareDocument_.get() : document_.get();
}

// The primary document wins when both have the same name; case is ignored.
CDLOXElaborateDocument* ZODTriadManager::FindDocumentByFileName(const DLString& name) const {
  if (document_ && document_->GetFileName().EqualsNoCase(name)) return document_.get();
  if (compareDocument_ && compareDocument_->GetFileName().EqualsNoCase(name)) return compareDocument_.get();
  return nullptr;
}

// A compare document that failed to load exists without being attached and does not count.
bool ZODTriadManager::IsCompareActive() const { return view_ && compareAttached_; }

// A missing document counts as granting, so it does not veto the other. Modes 5 and 6 ask one
// document, other modes need both: a right the primary grants and the compare document refuses is
// true in 5, false in 6 and false by default.
bool ZODTriadManager::IsRightGranted(uint32_t right) const {
  const bool primary = !document_ || document_->IsRightGranted(right);
  const bool compare = !compareDocument_ || compareDocument_->IsRightGranted(right);
  switch (owner_->GetCompareViewMode()) {
    case 5: return primary;
    case 6: return compare;
    case 10: {
      // The text compare panes follow the controller's own compare mode.
      const int mode = controller_ ? controller_->GetCompareMode() : 0;
      if (mode == 5) return primary;
      if (mode == 6) return compare;
      return primary && compare;
    }
    default: return primary && compare;
  }
}

// Outside modes 5 and 6 a banner set in either document is enough, where IsRightGranted needs
// both. Without a primary document the answer is false even if a compare document exists.
bool ZODTriadManager::HasPrintBanners() const {
  if (!document_) return false;
  switch (owner_->GetCompareViewMode()) {
    case 5: return HasPrintBannerSet(document_.get());
    case 6: return HasPrintBannerSet(compareDocument_.get());
    default: return HasPrintBannerSet(document_.get()) || HasPrintBannerSet(compareDocument_.get());
  }
}

bool ZODTriadManager::HasScreenBanners() const {
  return document_ && (HasScreenBannerText(document_.get()) || HasScreenBannerText(compareDocument_.get()));
}

}  // namespace OXU
