// What the about panel asks of the control that owns it, without knowing the control.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class ISplashOwner {
 public:
  virtual ~ISplashOwner() = default;
  virtual bool IsSplashShowing() const = 0;
  virtual void HideSplash() = 0;
  virtual DLString GetBuildNumberText() const = 0;
  virtual DLString GetProductTitle() const = 0;
  // The integration plug-in's description and version; "No Description" and "No Version Info"
  // without one.
  virtual DLString GetIntegrationDescription() = 0;
  virtual DLString GetIntegrationVersionInfo() = 0;
  // The product's information as a query for the maker's pages (0: corporate, -1: product).
  virtual DLString BuildProductInfoQuery(int page) = 0;
  // Opens an address through the shell's allow-list of schemes.
  virtual void LaunchHyperlink(const DLString& address) = 0;
};

}  // namespace OXU
