// One of the user's signature marks: the picture file or the text that fills a signature
// markup of its type (0 signature, 1 initials, 2 name, 4 seal, 5 title; the date, 3, needs
// none). Its text form, "Enabled<|>Editable<|>Remember<|>text" with each flag "true" or
// "false", travels between the control and its host.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CRedlineElement;
class IMarkupManagerOwner;

class SignatureItem {
 public:
  static constexpr int kDate = 3;

  SignatureItem(IMarkupManagerOwner* owner, int type) : Type(type), owner_(owner) {}
  virtual ~SignatureItem() = default;

  DLString Serialize() const;
  // The four fields of the text form; a text of another shape leaves the item as it was (false).
  // A flag reads false only as "false" (any case).
  bool Parse(int type, const DLString& text);
  // The type number first, then the four fields; a type above 5 reads as 0.
  bool ParseWithType(const DLString& text);
  // Fills the resolved value: the text, or for the picture types the file made available
  // locally. Whether the item can sign: a name or title that is not empty, the date always, a
  // picture that loads.
  bool Resolve();
  // Signs the signature markup through the markup controller with the resolved value (the
  // date item with today's date); `option` set signs without an undo step.
  void SignElement(CRedlineElement* element, int option);
  static bool IsLoadableImage(const DLString& path);
  // Today in the locale's short date form.
  static DLString GetTodayText();

  DLString Text;
  DLString Resolved;
  bool Editable = true;
  bool Enabled = true;
  bool Remember = true;
  int Type;

 private:
  static bool IsPictureType(int type) { return type == 0 || type == 1 || type == 4; }

  IMarkupManagerOwner* owner_;
};

}  // namespace OXU
