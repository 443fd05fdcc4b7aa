// What the markup manager's dialogs ask of the viewer control that owns them, beyond what every
// container asks: help, the session-script recorder, the selected document text, the changemark
// types and the host's changemark text.
#pragma once

#include "foundation/DLString.h"
#include "ui/shell/IContainerOwner.h"

namespace OXU {

class ChangemarkManager;

class IMarkupDialogOwner : public IContainerOwner {
 public:
  virtual void DisplayHelpTopic(int topic) = 0;
  // True from StartSessionScript until StopSessionScript.
  virtual bool IsRecordingSessionScript() const = 0;
  // The document text the control last recorded as selected.
  virtual DLString GetSelectedText() const = 0;
  // The changemark types and states; null when the control has none.
  virtual const ChangemarkManager* GetChangemarkTypes() const = 0;
  // Fires RequestChangemarkText with a string and a bool answer (the latter false): true, with
  // the string answer, when the host set the bool answer; false when it did not or the answer
  // objects could not be made.
  virtual bool RequestChangemarkText(DLString& text) = 0;
};

}  // namespace OXU
