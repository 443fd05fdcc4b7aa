// What the integration bridge asks of the viewer control that owns it: its window (the parent of
// everything the integration shows), its parameters and error list, the connection point through
// which every integration call reaches the host's sinks, and the few members the bridge drives.
// The viewer control implements it; tests record it.
#pragma once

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
  // The SuppressInfoMessages property, set as its automation member does.
  virtual void PutSuppressInfoMessages(bool suppress) = 0;
  // Page numbers from 1.
  virtual int GetCurrentPageNumber() = 0;
  virtual void PutCurrentPageNumber(int page) = 0;

 protected:
  ~IIntegrationOwner() = default;
};

}  // namespace OXU
