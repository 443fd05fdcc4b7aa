// A control error: a numeric code that a failing operation reports, the file it concerns, and
// the message, title and details built from the control's string table when the record is
// listed. The record also tells which dialog shows its code, whether that has a help topic and,
// for a missing reference file, what the host chose to happen.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class IControlOwner;

// What the host chose for a missing reference file.
enum ReferenceEffect : int { kEffectWarn = 0, kEffectIgnore = 1, kEffectAbort = 2 };

class CDLOXError {
 public:
  explicit CDLOXError(IControlOwner* owner, int code = 0) : owner_(owner), code_(code) {}
  // Until the texts are built, the message holds the name of the file concerned.
  CDLOXError(IControlOwner* owner, int code, const DLString& fileName)
      : owner_(owner), message_(fileName), code_(code) {}
  virtual ~CDLOXError() = default;
  CDLOXError(const CDLOXError&) = default;
  CDLOXError& operator=(const CDLOXError&) = default;

  // Fills message, title, details and document kind from the code; nothing without an owner.
  void BuildTexts();

  void SetMessage(DLString text) { message_ = std::move(text); }
  void SetTitle(DLString text) { title_ = std::move(text); }
  void SetDetailText(DLString text) { details_ = std::move(text); }
  void SetDocumentKind(DLString kind) { documentKind_ = std::move(kind); }
  DLString GetMessage() const { return message_; }
  DLString GetTitle() const { return title_; }
  DLString GetDetailText() const { return details_; }
  DLString GetDocumentKind() const { return documentKind_; }
  int GetCode() const { return code_; }
  bool IsShown() const { return shown_; }
  IControlOwner* GetOwner() const { return owner_; }

  void Reset();
  // Code, owner and shown flag equal, the texts equal ignoring case.
  bool Equals(const CDLOXError& other) const;

  // Codes whose file line names the record's own file while a document is open.
  bool UsesOwnFileName() const;
  bool IsVersionTooNew() const;
  bool HasHelp() const;
  int HelpContext() const;
  // Only for the missing-reference codes 18, 19 and 31; Warn otherwise and without an owner.
  int GetReferenceEffect() const;
  DLString IntegrationDetailText() const;

  // Offers the record in the error dialog, after the host had its say; true when shown.
  bool Display();
  // The same in the dialog whose details open on request (codes 15, 16 and 38 go to Display
  // and answer false).
  bool DisplayDetailed();
  // Fires the host's two display requests; true when the dialog may show.
  bool AskHostToDisplay();

 private:
  // Whether no dialog is offered at all: no owner, shown already, or an ignored reference.
  bool IsWithheld() const;

  IControlOwner* owner_;
  DLString message_;
  DLString title_;
  DLString details_;
  DLString documentKind_;
  int code_;
  bool shown_ = false;
};

}  // namespace OXU
