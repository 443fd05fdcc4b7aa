// The current user's five signature marks and the signing of signature markups with them:
// one markup on a click, or every unsigned one of the active markup document at once, with the
// host asked before each and told at the end.
#pragma once

#include <array>

#include "ui/markup/SignatureItem.h"

namespace OXU {

class SignatureStrings {
 public:
  // The order of the text forms the host exchanges: signature, initials, seal, name, title.
  static constexpr int kItemTypes[5] = {0, 1, 4, 2, 5};

  explicit SignatureStrings(IMarkupManagerOwner* owner);
  virtual ~SignatureStrings() = default;

  // The item of a type; null for the date and unknown types.
  SignatureItem* GetItem(int type);
  // The date always; the others as their item resolves; an unknown type never.
  bool IsItemReady(int type);
  std::array<DLString, 5> Serialize() const;
  // Offers the items to the host, which may change them; true when the host did the editing.
  bool EditSignatureStrings(int type);
  // Signs the signature markup with the item of its type unless the host refuses; an item
  // that cannot be resolved leaves it unsigned.
  void SignItem(CRedlineElement* element, int option, bool signingAll);
  // Signs every unsigned signature markup of the active markup document as one undo step and
  // tells the host how many were signed; when some stay unsigned and the host leaves the
  // warning on, the user may edit the marks and the signing runs again.
  void SignAll();

 private:
  IMarkupManagerOwner* owner_;
  std::array<SignatureItem, 5> items_;
};

}  // namespace OXU
