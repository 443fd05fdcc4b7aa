// What the integration bridge asks of the viewer control that owns it: its window (the parent of
// everything the integration shows), its parameters and error list, the connection point through
// which every integration call reaches the host's sinks, and the few members the bridge drives.
// The viewer control implements it; tests record it.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CControlParameters;
class CDLOXErrorManager;
class CIntegration;

class IIntegrationOwner {
 public:
  virtual HWND GetControlWindow() = 0;
  // The module whose string table and dialogs the control uses.
  virtual HINSTANCE GetResourceModule() = 0;
  // Null until the control made them.
  virtual CControlParameters* GetParameters() = 0;
  virtual CDLOXErrorManager* GetErrorManager() = 0;
  // The control's connection point of the file-I/O sinks, itself a `CIntegration` that hands
  // every call to the sinks advised there.
  virtual CIntegration* GetFileIOEvents() = 0;
  // The host marked the control safe for untrusted callers: the server may then not change where
  // settings are kept or where the viewer reports to.
  virtual bool CallerUntrusted() = 0;
  // The SuppressInfoMessages property, set as its automation member does.
  virtual void PutSuppressInfoMessages(bool suppress) = 0;
  // Page numbers from 1.
  virtual int GetCurrentPageNumber() = 0;
  virtual void PutCurrentPageNumber(int page) = 0;

  // ---- What the markup and stamp-template transfers drive
  // The close members, each with the prompt to save; `canceled` is set (never cleared) when the
  // user kept the file open.
  virtual void CloseMarkupTakeoffTemplate(int32_t promptSave, int32_t& canceled) = 0;
  virtual void CloseMarkupEdit(int32_t promptSave, int32_t& canceled) = 0;
  virtual void CloseMarkupStampTemplate(int32_t promptSave, int32_t& canceled) = 0;
  // A new markup for editing, and saving the edited markup under a name the file manager asks
  // for (which reports it as output kind 1).
  virtual void NewMarkup() = 0;
  virtual void SaveMarkupAs(int32_t flag) = 0;
  // The edited markup counts as changed; its markup manager forgets the name it was saved under,
  // so the next save asks for one.
  virtual void MarkEditMarkupModified() = 0;
  virtual void ForgetEditMarkupSaveName() = 0;
  // Reports a finished save (5, 6, 11, 12) of the local file to the notification listener.
  virtual void NotifyListener(int32_t event, const DLString& file) = 0;
  // The review markups open in the markup manager, by position.
  virtual int GetOpenMarkupCount() = 0;
  virtual DLString GetReviewMarkupFileName(int index) = 0;
  virtual void CloseMarkupReview(int16_t index) = 0;
  virtual void CloseAllMarkupReview() = 0;

 protected:
  ~IIntegrationOwner() = default;
};

}  // namespace OXU
