// What the markup properties bar asks of the control that owns it, without knowing the control:
// the markup side of the open document, the host's parameters, and the few control members its
// choices go through.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CRedactionOptions;
class IMarkupDialogOwner;
class IRedlineableController;
class ZODMarkupManager;

class IMrkPropsBarOwner {
 public:
  // Null while the control has none (no markup manager; no controller without a document).
  virtual ZODMarkupManager* GetMarkupManager() = 0;
  virtual IRedlineableController* GetMarkupController() = 0;
  // The controller's tool while one exists, else the control's stored MouseTool.
  virtual int GetMarkupTool() = 0;
  virtual DLString GetParameterText(const DLString& name) = 0;
  virtual bool GetParameterFlag(const DLString& name) = 0;
  // The control's own parameter setter (SetOrlixXParam).
  virtual void SetControlParameter(const DLString& name, const DLString& value) = 0;
  // The application setting that keeps the signature item type chosen last.
  virtual void SetSignatureTypeSetting(const DLString& text) = 0;
  virtual CRedactionOptions* GetRedactionOptions() = 0;
  // A text markup is being typed into (between the engine's edit-mode events).
  virtual bool IsEditingMarkupText() = 0;
  virtual void FocusDocumentWindow() = 0;
  virtual bool IsUIStateEnabled(int state) = 0;
  // The control's RasterMrkFilename and MrkStampEntityFilename setters.
  virtual void PutRasterMarkupFile(const DLString& path) = 0;
  virtual void PutStampEntityFile(const DLString& path) = 0;
  // The selected text markup's text and variable text become `variableText`, as one undoable
  // change; false when the markup is gone.
  virtual bool ReplaceSelectedTextWithVariableText(const DLString& variableText) = 0;
  virtual IMarkupDialogOwner* GetDialogOwner() = 0;
  // A property was applied: the control reads its default markup properties again and shows
  // them where they changed.
  virtual void OnMarkupPropertiesApplied() = 0;

 protected:
  ~IMrkPropsBarOwner() = default;
};

}  // namespace OXU
