// The current user's five signature marks and the signing of signature markups with them:
// one markup on a click, or every unsigned one of the active markup document at once, with the
// host asked before each and told at the end.
#pragma once

#include <array>
#include <cstdint>

#include "ui/markup/SignatureItem.h"

namespace OXU {

class IMarkupDialogOwner;

class SignatureStrings {
 public:
  // The order of the text forms the host exchanges: signature, initials, seal, name, title.
  static constexpr int kItemTypes[5] = {0, 1, 4, 2, 5};
  // Where the settings keep each item, in the same order (section MruListing).
  static constexpr int32_t kSettingsSection = 9;
  static constexpr int32_t kSettingsKeys[5] = {98, 99, 100, 101, 102};

  // The dialog owner places the marks' editor and the warning over the control's window.
  explicit SignatureStrings(IMarkupManagerOwner* owner, IMarkupDialogOwner* dialogOwner = nullptr);
  virtual ~SignatureStrings() = default;

  // The item of a type; null for the date and unknown types.
  SignatureItem* GetItem(int type);
  // The date always; the others as their item resolves; an unknown type never.
  bool IsItemReady(int type);
  std::array<DLString, 5> Serialize() const;
  // A mark the host set in its text form with the type first: one of that type replaces the
  // mark; a text of another shape changes nothing.
  void ApplyHostItem(int type, const DLString& text);
  // Each item that cannot sign takes the text kept in the settings; each item to remember keeps
  // its text there. The marks are picture file names and plain texts, nothing secret.
  void LoadFromSettings();
  void SaveToSettings();
  // Offers the items to the host, which may change them; unless the host did the editing, the
  // user edits them in the marks' editor, starting at the item of the type, and the host hears
  // of the new marks. True when the host or the user set them.
  bool EditSignatureStrings(int type);
  // Makes sure the item of the type can sign before it is needed: one that cannot is asked for
  // (EditSignatureStrings). Before the signature tool is chosen (`forSigning` false) this
  // happens only while the controller makes marks on demand; then, when the item still cannot
  // sign, the user is told so and the answer is false. True otherwise.
  bool PrepareItem(int type, bool forSigning);
  // Signs the signature markup with the item of its type unless the host refuses; a missing
  // item is asked for first, and one that still cannot be resolved leaves it unsigned.
  void SignItem(CRedlineElement* element, int option, bool signingAll);
  // Signs every unsigned signature markup of the active markup document as one undo step and
  // tells the host how many were signed; when some stay unsigned and the host leaves the
  // warning on, the user may edit the marks and the signing runs again.
  void SignAll();

 private:
  IMarkupManagerOwner* owner_;
  IMarkupDialogOwner* dialogOwner_;
  std::array<SignatureItem, 5> items_;
};

}  // namespace OXU
