// What the redaction tools bar asks of the control that owns it, without knowing the control:
// whether a markup is open to redact in, which bar the host chose for the left column, the
// mouse tool to select, and the redaction dialogs its buttons open.
#pragma once

namespace OXU {

class IRedactionBarOwner {
 public:
  // The dialogs of the bar's lower buttons. Privacy info and pages wait for the rest of an
  // incomplete package first, and open nothing when the user gives up waiting.
  enum class RedactionDialog { kPrivacyInfo, kFindAndRedact, kFindAndRedactFromTo, kScripts, kPages };

  virtual ~IRedactionBarOwner() = default;
  virtual bool IsMarkupEditLoaded() const = 0;
  virtual bool IsStampTemplateLoaded() const = 0;
  // The parameter that names the bar of the left column (1 is this one).
  virtual int GetToolBarType() const = 0;
  virtual void SetMouseTool(int tool) = 0;
  virtual void ShowRedactionDialog(RedactionDialog dialog) = 0;
};

}  // namespace OXU
