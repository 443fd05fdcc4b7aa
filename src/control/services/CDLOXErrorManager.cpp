#include "control/services/CDLOXErrorManager.h"

#include <algorithm>

#include "foundation/WarningList.h"

namespace OXU {

namespace {

// Engine warning kinds that an open reports on its way and that need no message of their own.
bool IsDroppedKind(int kind) { return kind == 3 || kind == 23 || kind == 25 || kind == 36; }

bool IsEngineKind(int kind) { return kind >= 1 && kind <= 30; }

}  // namespace

bool IsFatalErrorCode(int code) {
  if (code >= 310) return true;
  switch (code) {
    case 6: case 13: case 15: case 16: case 18: case 19: case 21: case 29: case 31: case 32:
    case 35: case 42: case 101: case 102: case 103: case 104: case 105: case 107:
      return true;
    default:
      return false;
  }
}

int EngineErrorKindToCode(int kind) {
  if (kind >= 2 && kind <= 14) return kind;
  switch (kind) {
    case 1: return 0;
    case 15: return 36;
    case 16: return 40;
    case 17: return 31;
    case 19: return 33;
    case 20: return 30;
    case 25: return 38;
    case 26: return 15;
    case 27: return 16;
    case 30: return 39;
    default: return 1;  // 18, 21 to 24, 28, 29 and every kind outside the table
  }
}

CDLOXErrorManager::CDLOXErrorManager(IControlOwner* owner) : owner_(owner) { GetWarningList().Clear(); }

CDLOXErrorManager::~CDLOXErrorManager() { Clear(); }

void CDLOXErrorManager::AddError(CDLOXError record) {
  record.BuildTexts();
  ++reports_;
  const auto listed = std::find_if(errors_.begin(), errors_.end(),
                                   [&](const CDLOXError& other) { return other.Equals(record); });
  if (listed != errors_.end()) {
    reportedAt_[static_cast<size_t>(listed - errors_.begin())] = reports_;
    return;
  }
  errors_.push_back(std::move(record));
  reportedAt_.push_back(reports_);
}

void CDLOXErrorManager::AddErrorCode(int code) { AddError(CDLOXError(owner_, code)); }

void CDLOXErrorManager::AddErrorForFile(int code, const DLString& fileName) {
  AddError(CDLOXError(owner_, code, fileName));
}

void CDLOXErrorManager::AddEngineError(int kind, const DLString& text) {
  // A kind-1 warning maps to code 0, which has no texts: it would show an empty dialog.
  if (kind == 1) return;
  AddErrorForFile(EngineErrorKindToCode(kind), text);
}

void CDLOXErrorManager::CollectEngineErrors() {
  DLWarningList& warnings = GetWarningList();
  for (const DLWarning& warning : warnings.TakeEntries()) {
    if (IsDroppedKind(warning.kind) || !IsEngineKind(warning.kind)) continue;
    const int code = EngineErrorKindToCode(warning.kind);
    // Code 0 (kind 1) has no texts and code 1 says nothing the open's own result does not.
    if (code <= 1) continue;
    AddErrorForFile(code, warning.message);
  }
}

bool CDLOXErrorManager::HasAnyFatalError() const {
  for (const CDLOXError& record : errors_) {
    if (IsFatalErrorCode(record.GetCode())) return true;
  }
  for (const DLWarning& warning : GetWarningList().GetEntries()) {
    if (IsFatalErrorCode(EngineErrorKindToCode(warning.kind))) return true;
  }
  return false;
}

bool CDLOXErrorManager::HasFatalError() const {
  for (const CDLOXError& record : errors_) {
    const int code = record.GetCode();
    if (code > 312 || !IsFatalErrorCode(code)) continue;
    if ((code == 18 || code == 19 || code == 31) && record.GetReferenceEffect() != kEffectAbort) continue;
    return true;
  }
  return false;
}

bool CDLOXErrorManager::HasErrorsToShow() const {
  for (const CDLOXError& record : errors_) {
    if (record.IsShown()) continue;
    switch (record.GetCode()) {
      case 13: case 14: case 15: case 16: case 20: case 21: case 26: case 28: case 29: case 32:
      case 33: case 35: case 38: case 42: case 101: case 102: case 103: case 104: case 105:
      case 106: case 107: case 109:
        return true;
      default:
        break;
    }
  }
  return false;
}

int CDLOXErrorManager::CountUnshownErrors() const {
  return static_cast<int>(
      std::count_if(errors_.begin(), errors_.end(), [](const CDLOXError& record) { return !record.IsShown(); }));
}

CDLOXError* CDLOXErrorManager::GetLastError() { return errors_.empty() ? nullptr : &errors_.back(); }

DLString CDLOXErrorManager::GetFailureMessage(uint64_t since) const {
  const CDLOXError* fatal = nullptr;
  const CDLOXError* last = nullptr;
  uint64_t fatalAt = 0, lastAt = 0;
  for (size_t i = 0; i < errors_.size(); ++i) {
    const uint64_t at = reportedAt_[i];
    if (at <= since) continue;
    if (IsFatalErrorCode(errors_[i].GetCode()) && (!fatal || at < fatalAt)) {
      fatal = &errors_[i];
      fatalAt = at;
    }
    if (!last || at > lastAt) {
      last = &errors_[i];
      lastAt = at;
    }
  }
  if (fatal) return fatal->GetMessage();
  return last ? last->GetMessage() : DLString();
}

void CDLOXErrorManager::DisplayErrors() {
  // A dialog pumps messages, so the host may add records meanwhile: each record is shown from
  // a copy and its shown flag written back.
  for (size_t i = 0; i < errors_.size(); ++i) {
    CDLOXError record = errors_[i];
    const int code = record.GetCode();
    const bool detailed = code == 15 || code == 16 || code == 20 || code == 26 || code == 28 || code == 38;
    if (detailed) {
      record.DisplayDetailed();
    } else {
      record.Display();
    }
    if (i < errors_.size()) errors_[i] = record;
    if (!detailed && (code == 32 || code == 35 || code == 42)) return;
  }
}

void CDLOXErrorManager::Clear() {
  errors_.clear();
  reportedAt_.clear();
  GetWarningList().Clear();
}

}  // namespace OXU
