// What the Print dialog asks of the control beyond the print driver: the banner editor over the
// print banners and the help topic of the dialog.
#pragma once

namespace OXU {

class IPrintDialogOwner {
 public:
  virtual ~IPrintDialogOwner() = default;
  virtual void EditPrintBanners() = 0;
  virtual void ShowHelpTopic(int topic) = 0;
};

}  // namespace OXU
