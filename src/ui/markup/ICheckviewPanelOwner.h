// What the checkview panel asks of the viewer control that owns it: the markup manager that
// holds the checkviews and answers them, the controller that shows one, and undo and redo.
#pragma once

#include "platform/wintypes.h"

namespace OXU {

class IRedlineableController;
class IRedlineableDocument;
class ZODMarkupManager;

class ICheckviewPanelOwner {
 public:
  // Null without a document.
  virtual ZODMarkupManager* GetCheckviewMarkups() = 0;
  virtual IRedlineableDocument* GetCheckviewHost() = 0;
  virtual IRedlineableController* GetCheckviewController() = 0;
  // While two documents are compared, checkviews are not answered.
  virtual bool IsComparing() = 0;
  virtual void UndoMarkupChange() = 0;
  virtual void RedoMarkupChange() = 0;
  virtual void DisplayHelpTopic(int topic) = 0;

 protected:
  ~ICheckviewPanelOwner() = default;
};

}  // namespace OXU
