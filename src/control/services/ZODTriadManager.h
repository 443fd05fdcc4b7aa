// The owner of the control's display-list application and of the triad that shows an opened
// file: one document, one compare view and one compare controller wired to each other and to
// the application; also of the optional compare document, which the view shows beside it. It loads a source (by path, from a memory block or
// through a secure container's byte-range stream) and turns the open's result into a control
// error code; it never shows an error itself.
#pragma once

#include <cstdint>
#include <memory>

#include "control/services/CDLOXElaborateDocument.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {

class IControlOwner;
class ZODOpenHelper;

// The control error code of an open helper result after the password handling: 0 for an open,
// 101 to 109 for the secured-file results, 21 for an unreadable file, 1 otherwise.
int OpenResultToErrorCode(int result);

class ZODTriadManager {
 public:
  explicit ZODTriadManager(IControlOwner* owner);
  virtual ~ZODTriadManager();
  ZODTriadManager(const ZODTriadManager&) = delete;
  ZODTriadManager& operator=(const ZODTriadManager&) = delete;

  bool CreateTriad();
  void DestroyTriad();
  // Create the triad (or the compare document) and load the source into it; a control error
  // code, 0 on success. A memory block of length 0 is ignored.
  int OpenDocument(const DLString& path, const DLString& kind, const uint8_t* buffer, int32_t length,
                   bool fromStream);
  int OpenCompareDocument(const DLString& path, const DLString& kind, const uint8_t* buffer, int32_t length,
                          bool fromStream);
  void CloseCompareDocument();
  // Loads the source into the current document.
  int LoadFile(const DLString& path, const DLString& kind, const uint8_t* buffer, int32_t length, bool fromStream);
  // Opens the current document, asking the host and then the user for the secrets it needs:
  // the open password, the unredacted view's password and the network password. The open
  // helper's result afterwards.
  int OpenWithPasswords();
  // The open after asking the host for the network password (no retry, no dialog); 9 when the
  // request is not allowed or cannot be made.
  int RequestNetworkPassword();
  // A loader's request for a password while it converts the file: true with `password`, false
  // when declined. Three per load; a declined or a fourth request makes the load fail (29).
  bool RequestEnginePassword(DLString& password);

  CDLOXElaborateDocument* GetCurrentDocument() const;
  CDLOXElaborateDocument* FindDocumentByFileName(const DLString& name) const;
  bool IsCompareActive() const;

  // The clock and last-seen store of the date checks of secure containers opened from now on
  // (null: the system's).
  void SetContainerClock(std::shared_ptr<CSCFClock> clock, std::shared_ptr<CSCFLastSeenStore> lastSeen);

  bool IsRightGranted(uint32_t right) const;
  bool HasPrintBanners() const;
  bool HasScreenBanners() const;

  CRedlineableDisplayListApp& GetApp() { return app_; }
  ZODCompareView* GetView() const { return view_.get(); }
  ZODCompareController* GetController() const { return controller_.get(); }
  // While the focused review runs, its view and controller are the active ones: what the
  // control asks of the document shown goes to them. Nulls give the triad's own back.
  void SetActiveTriad(ZODRedlineableView* view, ZODRedlineableController* controller) {
    activeView_ = view;
    activeController_ = controller;
  }
  ZODRedlineableView* GetActiveView() const { return activeView_ != nullptr ? activeView_ : view_.get(); }
  ZODRedlineableController* GetActiveController() const {
    return activeController_ != nullptr ? activeController_ : controller_.get();
  }
  CDLOXElaborateDocument* GetDocument() const { return document_.get(); }
  CDLOXElaborateDocument* GetCompareDocument() const { return compareDocument_.get(); }
  bool compareIsCurrent = false;
  int compareViewMode = 5;

 private:
  void DetachTriad();
  // DestroyTriad without asking the owner first.
  void ReleaseTriad();
  std::unique_ptr<CDLOXElaborateDocument> NewDocument();
  void AttachCompareDocument();
  void SetApplicationTexts();
  int AskOpenPassword(ZODOpenHelper& helper);
  int AskRedactionPassword(ZODOpenHelper& helper);
  void ShowPasswordMessage(unsigned text, unsigned caption);

  IControlOwner* owner_;
  CRedlineableDisplayListApp app_;
  std::unique_ptr<ZODCompareView> view_;
  std::unique_ptr<ZODCompareController> controller_;
  ZODRedlineableView* activeView_ = nullptr;
  ZODRedlineableController* activeController_ = nullptr;
  std::unique_ptr<CDLOXElaborateDocument> document_;
  std::unique_ptr<CDLOXElaborateDocument> compareDocument_;
  // The view shows the compare document beside the primary one.
  bool compareAttached_ = false;
  std::shared_ptr<CSCFClock> containerClock_;
  std::shared_ptr<CSCFLastSeenStore> containerLastSeen_;
  int enginePasswordTries_ = 0;
  bool enginePasswordAbandoned_ = false;
};

}  // namespace OXU
