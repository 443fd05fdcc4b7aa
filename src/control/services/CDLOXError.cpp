#include "control/services/CDLOXError.h"

#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"
#include "platform/res/Resources.h"

namespace OXU {

namespace {

bool IsOneOf(int code, std::initializer_list<int> codes) {
  for (int listed : codes) {
    if (listed == code) return true;
  }
  return false;
}

bool SameText(const DLString& a, const DLString& b) {
  return (a.GetLength() == 0 && b.GetLength() == 0) || a.EqualsNoCase(b);
}

bool IsSecuredFileCode(int code) { return (code >= 101 && code <= 107) || code == 109; }

}  // namespace

DLString LoadResourceString(IControlOwner& owner, unsigned id) {
  return DLString(res::LoadString(owner.GetResourceModule(), id).c_str());
}

void CDLOXError::Reset() {
  code_ = 0;
  message_.Empty();
  title_.Empty();
  details_.Empty();
  documentKind_.Empty();
  shown_ = false;
}

bool CDLOXError::Equals(const CDLOXError& other) const {
  return code_ == other.code_ && owner_ == other.owner_ && shown_ == other.shown_ &&
         SameText(message_, other.message_) && SameText(title_, other.title_) &&
         SameText(details_, other.details_) && SameText(documentKind_, other.documentKind_);
}

bool CDLOXError::UsesOwnFileName() const { return IsOneOf(code_, {11, 12, 14, 22, 23, 24, 25, 30, 33, 37, 39}); }

bool CDLOXError::IsVersionTooNew() const { return IsOneOf(code_, {13, 14, 33, 37}); }

bool CDLOXError::HasHelp() const {
  return IsOneOf(code_, {18, 19, 23, 24, 30, 32, 37, 39, 42}) || IsSecuredFileCode(code_);
}

int CDLOXError::HelpContext() const {
  if (IsSecuredFileCode(code_)) return 82;
  switch (code_) {
    case 23: return 101;
    case 30: return 115;
    case 24:
    case 37: return 102;
    case 39: return 35;
    default: return 0;
  }
}

int CDLOXError::GetReferenceEffect() const {
  if (owner_ == nullptr || !IsOneOf(code_, {18, 19, 31})) return kEffectWarn;
  // The font path for a missing font, the reference path for a missing drawing.
  const bool font = code_ == 18;
  if (documentKind_.EqualsNoCase(u"dwg") || documentKind_.EqualsNoCase(u"dxf")) {
    return owner_->GetXRefWarningLevel(font ? 1 : 0);
  }
  if (documentKind_.EqualsNoCase(u"dgn") || documentKind_.EqualsNoCase(u"dgn7") ||
      documentKind_.EqualsNoCase(u"dgn8")) {
    return owner_->GetXRefWarningLevel(font ? 3 : 2);
  }
  return kEffectWarn;
}

DLString CDLOXError::IntegrationDetailText() const {
  if (owner_ == nullptr) return DLString();
  switch (code_) {
    case 26: return LoadResourceString(*owner_, ControlString::kFailedToInitialize);
    case 28: return LoadResourceString(*owner_, ControlString::kServerDetails);
    default: return LoadResourceString(*owner_, ControlString::kIntegrationError);
  }
}

}  // namespace OXU
