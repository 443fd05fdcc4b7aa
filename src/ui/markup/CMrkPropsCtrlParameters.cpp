// The host's markup parameters, as the bar applies them whenever the control updates its
// containers: the font sizes listed, the default colours, text background and font, the
// signature item type and the controller's ad hoc signature flag.
#include "markup/model/RedlineElementProperties.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/markup/CMrkPropsCtrlValues.h"
#include "ui/markup/IMrkPropsBarOwner.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

namespace Bit = RedlineMask;

struct NamedValue {
  const char16_t* text;
  int value;
};
// The values are the modes of the text background menu, counted from its transparent item.
constexpr NamedValue kBackgroundTypes[] = {{u"transparent", 0}, {u"backgroundfill", 1}, {u"solid", 2}};
// Looked up by word, so the order is free, but the numbers must match the positions in
// kSignatureTypeTexts.
constexpr NamedValue kSignatureTypes[] = {{u"sign", 0},  {u"initial", 1}, {u"name", 2},
                                          {u"seal", 4},  {u"date", 3},    {u"title", 5}};

// Compares without case and gives the caller's fallback for an empty or unknown text.
template <size_t N>
int Lookup(const NamedValue (&table)[N], const DLString& text, int otherwise) {
  for (const NamedValue& entry : table)
    if (text.EqualsNoCase(entry.text)) return entry.value;
  return otherwise;
}

}  // namespace

void CMrkPropsCtrl::ApplyColorParameter(uint32_t propertyBit, const DLString& text) {
  if (owner_ == nullptr) return;
  if (const std::optional<COLORREF> color = ParseColorParameter(text))
    ApplyProperty(0, propertyBit, static_cast<int>(*color), DLString());
}

void CMrkPropsCtrl::ApplyFontParameter(const DLString& text) {
  if (owner_ == nullptr || text.GetLength() == 0) return;
  // List order decides between several matches: "cour" takes the first face that starts so, in any
  // case. The length test keeps a face shorter than the text from matching.
  for (const DLString& face : fontNames_) {
    if (face.GetLength() >= text.GetLength() && face.Left(text.GetLength()).EqualsNoCase(text)) {
      ApplyProperty(0, Bit::kFontName, 0, face);
      return;
    }
  }
}

void CMrkPropsCtrl::UpdateChildren() {
  if (owner_ != nullptr) {
    FillFontSizes();
    ApplyColorParameter(Bit::kColor, owner_->GetParameterText(u"markupcolor"));
    ApplyColorParameter(Bit::kBlockoutColor, owner_->GetParameterText(u"markupblockoutcolor"));
    ApplyColorParameter(Bit::kSecondaryColor, owner_->GetParameterText(u"markuptextbackgroundcolor"));
    // The fallback is 0, so a missing or unknown type makes the background transparent, whereas a
    // missing colour or font leaves the present one.
    const int background = Lookup(kBackgroundTypes, owner_->GetParameterText(u"markuptextbackgroundtype"), 0);
    ApplyProperty(0, Bit::kOpaque, background, DLString());
    ApplyFontParameter(owner_->GetParameterText(u"defaulttextmarkupfont"));
    if (IRedlineableController* controller = owner_->GetMarkupController())
      controller->SetAdHocSignatureCreation(owner_->GetParameterFlag(u"adhocsigcreation"));
    const DLString signature = owner_->GetParameterText(u"signatureitemtype");
    // Here the fallback is -1, which skips the block below and keeps the present signature type.
    const int type = Lookup(kSignatureTypes, signature, -1);
    ZODMarkupManager* manager = owner_->GetMarkupManager();
    if (type >= 0 && manager != nullptr) {
      owner_->SetSignatureTypeSetting(signature);
      // Goes to the record directly because the bar's own ApplyProperty passes true as the last
      // argument. The owner is therefore told separately.
      manager->GetMarkupProperties().ApplyProperty(0, Bit::kSignatureType, type, DLString(), false);
      owner_->OnMarkupPropertiesApplied();
    }
  }
  // Runs even without an owner, so the child containers are still updated.
  COX2DControlContainer::UpdateChildren();
}

}  // namespace OXU
