// What the information bar asks of the control that owns it, without knowing the control.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class IInfoBarOwner {
 public:
  virtual ~IInfoBarOwner() = default;
  virtual bool IsDocumentLoaded() const = 0;
  // The open document's title as the host names it.
  virtual DLString GetDocumentTitle() const = 0;
  virtual void DisplayHelpTopic(int topic) = 0;
  // The about panel, shown in place of the document and hidden again.
  virtual bool IsSplashShowing() const = 0;
  virtual void ShowSplash() = 0;
  virtual void HideSplash() = 0;
  // The product's information as a query for the maker's pages (0: corporate, -1: product).
  virtual DLString BuildProductInfoQuery(int page) = 0;
  // Opens an address through the shell's allow-list of schemes.
  virtual void LaunchHyperlink(const DLString& address) = 0;
  // The folder of the control's library, ending with a separator.
  virtual DLString GetModuleFolder() const = 0;
};

}  // namespace OXU
