// What the compare bar asks of the control that owns it, without knowing the control: the
// compare members of the control's automation interface, and the compare options.
#pragma once

namespace OXU {

class CCompareOptions;

class ICompareBarOwner {
 public:
  virtual ~ICompareBarOwner() = default;
  // A compare document is attached and no focused review runs.
  virtual bool IsCompareShown() = 0;
  virtual int GetCompareMode() = 0;
  virtual void SetCompareMode(int mode) = 0;
  // From 0 to 100.
  virtual int GetMixtureLevel() = 0;
  virtual void SetMixtureLevel(int level) = 0;
  virtual void StartAlignment() = 0;
  virtual void ClearAlignment() = 0;
  // A command of the nudge menu.
  virtual void Nudge(int command) = 0;
  virtual void ExportTextCompareReport() = 0;
  virtual void DisplayHelpTopic(int topic) = 0;
  // Null without the control's parameters.
  virtual CCompareOptions* GetCompareOptions() = 0;
  // The compare colours of the options reach the view, and the other options the text panes.
  virtual void ApplyCompareOptions() = 0;
};

}  // namespace OXU
