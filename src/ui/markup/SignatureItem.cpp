/*
 * Turns one mark into its text form and back, checks that it can sign, and hands its value to the
 * markup controller. Text is what is stored and exchanged; Resolve copies it to Resolved, which
 * SignElement sends, so except for the date Resolve has to succeed before SignElement is called.
 * Both parsers split through Fields and change nothing when the field count is wrong.
 */
#include "ui/markup/SignatureItem.h"

#include <ctime>
#include <vector>

#include "markup/model/CRedlineElement.h"
#include "raster/ColorRasterImage.h"
#include "ui/markup/IMarkupManagerOwner.h"
#include "view/IRedlineableController.h"

namespace OXU {

namespace {

constexpr const char16_t* kSeparator = u"<|>";

const char16_t* FlagText(bool flag) { return flag ? u"true" : u"false"; }
bool ReadFlag(const DLString& text) { return !text.EqualsNoCase(u"false"); }

// The fields of a text form; an empty last field counts.
std::vector<DLString> Fields(const DLString& text) {
  std::vector<DLString> fields;
  text.SplitToVector(DLString(kSeparator), fields);
  const int length = text.GetLength();
  // Serialize ends an empty Text with the separator, as in "true<|>false<|>true<|>", and that has
  // to count as four fields for Parse to accept it.
  if (length >= 3 && text.Mid(length - 3, 3).Compare(kSeparator) == 0) fields.emplace_back();
  return fields;
}

}  // namespace

DLString SignatureItem::Serialize() const {
  DLString text(FlagText(Enabled));
  ((((text += kSeparator) += FlagText(Editable)) += kSeparator) += FlagText(Remember)) += kSeparator;
  return text += Text;
}

bool SignatureItem::Parse(int type, const DLString& text) {
  const std::vector<DLString> fields = Fields(text);
  if (fields.size() != 4) return false;
  Type = type;
  Enabled = ReadFlag(fields[0]);
  Editable = ReadFlag(fields[1]);
  Remember = ReadFlag(fields[2]);
  Text = fields[3];
  return true;
}

bool SignatureItem::ParseWithType(const DLString& text) {
  const std::vector<DLString> fields = Fields(text);
  if (fields.size() != 5) return false;
  const int type = fields[0].ToInt();
  DLString rest = fields[1];
  // Joined again for Parse to split: "4<|>true<|>true<|>true<|>" leaves "true<|>true<|>true<|>",
  // whose trailing separator gives the empty last field back.
  for (size_t i = 2; i < fields.size(); ++i) (rest += kSeparator) += fields[i];
  return Parse(type >= 0 && type <= 5 ? type : 0, rest);
}

bool SignatureItem::Resolve() {
  if (owner_ == nullptr || Type < 0 || Type > 5) return false;
  // FetchFile gets this copy, so Text stays as Serialize writes it; the load is tried only once
  // the fetch has succeeded.
  Resolved = Text;
  if (Type == kDate) return true;
  if (!IsPictureType(Type)) return Resolved.GetLength() > 0;
  return Resolved.GetLength() > 0 && owner_->FetchFile(Resolved) && IsLoadableImage(Resolved);
}

void SignatureItem::SignElement(CRedlineElement* element, int option) {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetMarkupController() : nullptr;
  if (element == nullptr || controller == nullptr) return;
  const DLString none;
  // The controller gets either a picture path or a text, with the other one empty.
  if (IsPictureType(Type))
    controller->ApplySignature(&element->GetGuid(), Resolved, none, option != 0);
  else
    controller->ApplySignature(&element->GetGuid(), none, Type == kDate ? GetTodayText() : Resolved, option != 0);
}

bool SignatureItem::IsLoadableImage(const DLString& path) {
  CColorRasterImage image;
  return path.GetLength() > 0 && image.LoadFromFile(path.GetData(), nullptr, false, 1.0);
}

DLString SignatureItem::GetTodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[512] = {};
  // "%x" follows the C locale in effect; the default "C" locale gives month/day/two-digit year.
  std::strftime(text, sizeof text, "%x", &local);
  return DLString(text);
}

}  // namespace OXU
