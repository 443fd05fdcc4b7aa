// What the Print dialog asks of the control beyond the print driver: the banner editor over the
// print banners, the help topic of the dialog, and whether a comparison is shown in a mode whose
// pages are not one document's (only the General page applies then).
#pragma once

namespace OXU {

class IPrintDialogOwner {
 public:
  virtual ~IPrintDialogOwner() = default;
  virtual void EditPrintBanners() = 0;
  virtual void ShowHelpTopic(int topic) = 0;
  virtual bool PrintsComparedPages() = 0;
};

}  // namespace OXU
