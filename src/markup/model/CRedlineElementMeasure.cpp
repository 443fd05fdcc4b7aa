// The markup base: measured length and area with their display texts. Raw values are kept in
// world units and recomputed on demand; the measurement scale turns them into measurement units.
// The length and the area share one text: a markup shows one of them.
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/Guid.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/CMeasureCategory.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

void CRedlineElement::InvalidateCache() {
  lengthDirty_ = areaDirty_ = lengthTextDirty_ = areaTextDirty_ = true;
}

void CRedlineElement::RecomputeLength() {
  lengthDirty_ = false;
  rawLength_ = 0.0;
}

void CRedlineElement::RecomputeArea() {
  areaDirty_ = false;
  rawArea_ = 0.0;
}

double CRedlineElement::GetLength() {
  if (IsDeleted()) return 0.0;
  if (lengthDirty_) RecomputeLength();
  return rawLength_ * measureScale_;
}

double CRedlineElement::GetArea() {
  if (IsDeleted()) return 0.0;
  if (areaDirty_) RecomputeArea();
  const double area = rawArea_ * measureScale_ * measureScale_;
  return GetInvertMeasurements() ? -area : area;
}

namespace {

// " " then, with a category, the value's text as the host shows it (as the category writes it
// when the host does not format measurements) and " ".
void FormatMeasureText(DLString& out, double value, const ZODRedlineDocument* document,
                       const CMeasureCategory* category) {
  out = u" ";
  if (category == nullptr) return;
  DLString text;
  if (CDLUICallback* host = document != nullptr ? document->GetUICallback() : nullptr) {
    const MeasureUnitSettings units = category->GetUnitSettings();
    host->FormatMeasurement(value, units.values, text);
  }
  if (text.GetLength() == 0) text = category->FormatMeasureValue(value);
  out += text;
  out += u" ";
}

}  // namespace

const DLString& CRedlineElement::GetLengthText() {
  if (!lengthTextDirty_) return measureText_;
  double value = 0.0;
  if (!IsDeleted()) {
    if (lengthDirty_) RecomputeLength();
    value = rawLength_ * measureScale_;
  }
  FormatMeasureText(measureText_, value, GetRedlineDocument(), measureCategory_);
  lengthTextDirty_ = false;
  return measureText_;
}

const DLString& CRedlineElement::GetAreaText(bool& unset) {
  if (!areaTextDirty_) return measureText_;
  const double value = GetArea();
  if (IsDeleted() || value == 0.0) {
    // Nothing to show yet: the text is rebuilt at the next request.
    measureText_ = u" ... ";
    unset = true;
    return measureText_;
  }
  FormatMeasureText(measureText_, value, GetRedlineDocument(), measureCategory_);
  areaTextDirty_ = false;
  unset = false;
  return measureText_;
}

void CRedlineElement::BindMeasureCategory(ZODRedlineDocument* document) {
  if (document == nullptr || (mask_ & RedlineMask::kMeasureCategoryGuid) == 0) return;
  if (measureCategory_ != nullptr) {
    measureCategory_->RemoveElement(this);
    SetMeasureCategory(nullptr);
  }
  IMeasureCategoryList* list = document->GetMeasureCategoryList();
  if (list == nullptr) return;
  GUID guid{};
  try {
    System::Guid::StringToGuid(std::u16string(GetMeasureCategoryGuid().GetData()), guid);
  } catch (const std::exception&) {
    return;  // no GUID: no category
  }
  if (CMeasureCategory* category = list->FindByGuid(guid)) {
    category->AddElement(this);
    SetMeasureCategory(category);
  }
}

}  // namespace OXU
