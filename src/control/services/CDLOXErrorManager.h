// The control's error list. While an operation runs, the control and its managers add control
// error codes and the engine appends numbered warnings to the process-wide warning list; when it
// ends, the control turns the warnings into records, asks whether the operation failed, shows
// what calls for the user's attention, and empties the list.
#pragma once

#include <vector>

#include "control/services/CDLOXError.h"

namespace OXU {

// Every code of 310 or more, and the codes that end an operation.
bool IsFatalErrorCode(int code);
// The control code of an engine warning kind; 1 for a kind outside 1 to 30.
int EngineErrorKindToCode(int kind);

class CDLOXErrorManager {
 public:
  // Empties the warning list.
  explicit CDLOXErrorManager(IControlOwner* owner);
  virtual ~CDLOXErrorManager();
  CDLOXErrorManager(const CDLOXErrorManager&) = delete;
  CDLOXErrorManager& operator=(const CDLOXErrorManager&) = delete;

  // Builds the record's texts and lists it unless an equal record is listed.
  void AddError(CDLOXError record);
  void AddErrorCode(int code);
  void AddErrorForFile(int code, const DLString& fileName);
  void AddEngineError(int kind, const DLString& text);
  // Turns the engine's warnings into records and empties the warning list.
  void CollectEngineErrors();

  // A listed record or a waiting engine warning with a fatal code.
  bool HasAnyFatalError() const;
  // A listed record with a fatal code; a missing reference only when its effect is Abort.
  bool HasFatalError() const;
  // An unshown record whose code calls for the user's attention after an open.
  bool HasErrorsToShow() const;
  int CountUnshownErrors() const;
  CDLOXError* GetLastError();
  // A mark of the reports so far: GetFailureMessage(mark) looks only at what was reported after it.
  uint64_t ReportMark() const { return reports_; }
  // The message of the error that ended the operation: of the records reported (or reported
  // again) after `since`, the first fatal one's, else the last one's; empty when there is none.
  DLString GetFailureMessage(uint64_t since = 0) const;
  const std::vector<CDLOXError>& GetErrors() const { return errors_; }

  // Offers each record in its dialog; a code that ends the display (32, 35, 42) stops it.
  void DisplayErrors();
  // Empties the list and the warning list.
  void Clear();

 private:
  IControlOwner* owner_;
  std::vector<CDLOXError> errors_;
  // When each record was last reported: a record reported again is not listed twice, but its
  // failure is the operation's own.
  std::vector<uint64_t> reportedAt_;
  uint64_t reports_ = 0;
};

}  // namespace OXU
