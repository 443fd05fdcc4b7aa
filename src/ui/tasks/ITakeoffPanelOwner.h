// What the takeoff panel asks of the viewer control that owns it, without knowing the control:
// the markup manager whose categories it lists, the measurement manager that formats totals and
// names the page's scale, a new markup to put categories in, the control's parameters, the
// categories' markups shown or hidden, the file the export writes, and help.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CMeasureCategoryRecord;
class MeasurementManager;
class ZODMarkupManager;

class ITakeoffPanelOwner {
 public:
  // Null without a document.
  virtual ZODMarkupManager* GetTakeoffMarkups() = 0;
  // Null without a measurement manager.
  virtual const MeasurementManager* GetTakeoffMeasurements() = 0;
  // The control's new-markup command: the host may take it, else a new edit markup is made.
  virtual void StartNewMarkup() = 0;
  virtual void SetControlParameter(const DLString& name, const DLString& value) = 0;
  // The markup selection let go and the view drawn again.
  virtual void ClearMarkupSelection() = 0;
  // The category's markups shown or hidden.
  virtual void SetCategoryVisible(CMeasureCategoryRecord* category, bool visible) = 0;
  // The file the takeoff export is saved to, asked over `owner`; false when none was chosen.
  virtual bool ChooseTakeoffExportFile(HWND owner, DLString& path) = 0;
  // The window the panel's dialogs are modal to.
  virtual HWND GetTakeoffDialogParent() = 0;
  virtual void DisplayHelpTopic(int topic) = 0;

 protected:
  ~ITakeoffPanelOwner() = default;
};

}  // namespace OXU
