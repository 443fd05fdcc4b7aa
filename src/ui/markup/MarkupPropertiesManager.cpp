/*
 * Copies the controller's markup properties into a record and passes single property changes the
 * other way. LoadFromController keeps the record it replaces, so its result says whether this
 * refresh changed anything. ApplyProperty writes to the controller alone and leaves both records
 * as they are, so a new value shows in GetCurrent only after the next load. Both ask the owner for
 * the controller on each call and do nothing when there is none.
 */
#include "ui/markup/MarkupPropertiesManager.h"

#include <array>

#include "geometry/DLColor.h"
#include "markup/model/RedlineElementProperties.h"
#include "ui/markup/IMarkupManagerOwner.h"
#include "view/IRedlineableController.h"
#include "view/ZODRedlineableController.h"

namespace OXU {
namespace {

ZODMarkupProperties::Rgb RgbOf(const DLColor& color) { return {color.red, color.green, color.blue}; }

// Only the low three bytes count: 0xFF0000FF becomes 0x0000FF, which is pure red, since a COLORREF
// holds red in its lowest byte.
DLColor ColorOf(int value) { return DLColor::FromColorRef(static_cast<COLORREF>(value) & 0xFFFFFF); }

// Reads up to the first null, so the buffer must be terminated; the buffers start zeroed, and one
// left untouched gives an empty text.
template <size_t N>
DLString TextOf(const std::array<char16_t, N>& buffer) {
  return DLString(buffer.data());
}

}  // namespace

bool MarkupPropertiesManager::LoadFromController() {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetMarkupController() : nullptr;
  if (controller == nullptr) return false;
  // Saved only once a controller is known, so a call without one leaves both records and their
  // difference untouched. The first load compares with a default record.
  previous_ = current_;
  // The controller cuts each text to its buffer, null included.
  std::array<char16_t, ZODMarkupProperties::kFontCapacity + 1> font{};
  std::array<char16_t, ZODMarkupProperties::kHyperlinkCapacity + 1> hyperlink{};
  std::array<char16_t, ZODMarkupProperties::kCommentCapacity + 1> comment{};
  std::array<char16_t, ZODMarkupProperties::kCategoryCapacity + 1> category{};
  // The outputs point into the arrays above and are valid only within this call, so the texts are
  // copied into the record before it returns. Each length given is the whole array, the place for
  // the null included.
  MarkupPropertyOutputs out;
  out.fontName = font.data();
  out.fontNameLength = static_cast<int>(font.size());
  out.hyperlink = hyperlink.data();
  out.hyperlinkLength = static_cast<int>(hyperlink.size());
  out.comment = comment.data();
  out.commentLength = static_cast<int>(comment.size());
  out.categoryGuid = category.data();
  out.categoryGuidLength = static_cast<int>(category.size());
  controller->GetMarkupProperties(out);
  ZODMarkupProperties& p = current_;
  p.lineWidth = out.lineWidth;
  p.color = RgbOf(out.color);
  p.secondaryColor = RgbOf(out.secondaryColor);
  p.blockoutColor = RgbOf(out.blockoutColor);
  p.drawStyle = out.drawStyle;
  p.lineStyle = out.lineStyle;
  p.font = TextOf(font);
  p.hyperlink = TextOf(hyperlink);
  p.comment = TextOf(comment);
  p.fontSize = out.fontSize;
  p.opaque = out.opaque;
  p.bold = out.bold;
  p.italic = out.italic;
  p.underline = out.underline;
  p.hasArrow1 = out.hasArrow1;
  p.arrowType1 = out.arrow1Type;
  // The record holds whole numbers for arrow sizes and the cast cuts toward zero, so widths of 2.1
  // and 2.9 both become 2.
  p.arrowWidth1 = static_cast<int>(out.arrow1Width);
  p.arrowLength1 = static_cast<int>(out.arrow1Length);
  p.hasArrow2 = out.hasArrow2;
  p.arrowType2 = out.arrow2Type;
  p.arrowWidth2 = static_cast<int>(out.arrow2Width);
  p.arrowLength2 = static_cast<int>(out.arrow2Length);
  p.categoryGuid = TextOf(category);
  p.invertMeasurements = out.invertMeasurements;
  p.leaderVisible = out.leaderVisible;
  p.signatureType = out.signatureType;
  p.propertyMask = out.mask;
  p.applicableMask = out.applicable;
  p.source = out.result;
  // The answer concerns this refresh only: a second load with nothing changed in between makes
  // both records equal and returns false.
  return !current_.Equals(previous_);
}

void MarkupPropertiesManager::ApplyProperty(float number, uint32_t propertyBit, int value, const DLString& text,
                                            bool applyToSelection) {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetMarkupController() : nullptr;
  if (controller == nullptr) return;
  const bool apply = applyToSelection;
  const bool on = value != 0;
  using namespace RedlineMask;
  // The bit is compared as a whole, so a mask with two bits set matches no case and changes
  // nothing; several properties need one call each.
  switch (propertyBit) {
    case kLineWidth: controller->SetLineWidth(number, apply); break;
    case kLineStyle: controller->SetLineStyle(value, apply); break;
    case kColor: controller->SetColor(ColorOf(value), apply); break;
    case kDrawStyle: controller->SetDrawStyle(value, apply); break;
    case kFontSize: controller->SetMarkupFontSize(number, apply); break;
    case kItalic: controller->SetItalic(on, apply); break;
    case kBold: controller->SetBold(on, apply); break;
    // Opacity is passed on as the number itself, unlike the flags around it, which are reduced to
    // zero or not zero.
    case kOpaque: controller->SetOpaque(value, apply); break;
    case kFontName: controller->SetFontName(text, apply); break;
    case kUnderline: controller->SetUnderline(on, apply); break;
    case kHyperlink: controller->SetHyperlink(text, apply); break;
    case kSecondaryColor: controller->SetSecondaryColor(ColorOf(value), apply); break;
    case kHasArrow1: controller->SetHasArrow1(on, apply); break;
    case kArrow1Type: controller->SetArrow1Type(value, apply); break;
    case kHasArrow2: controller->SetHasArrow2(on, apply); break;
    case kArrow2Type: controller->SetArrow2Type(value, apply); break;
    case kBlockoutColor: controller->SetBlockoutColor(ColorOf(value), apply); break;
    case kSignatureType:
      // The signature type is set on the object GetController returns, and the change is dropped
      // when that is null.
      if (ZODRedlineableController* own = controller->GetController()) own->SetSignatureType(value, apply);
      break;
    default: break;
  }
}

}  // namespace OXU
