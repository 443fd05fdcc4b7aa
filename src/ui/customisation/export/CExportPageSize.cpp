/*
 * Reads a paper size from its four-field text into inches and decides when two sizes count as the
 * same. Parse works on local values and assigns the members last, so a refusal at any check leaves
 * the entry untouched.
 */
#include "ui/customisation/export/CExportPageSize.h"

#include <cmath>
#include <vector>

#include "platform/crt16/wide_numbers.h"

namespace OXU {

namespace {

constexpr float kInchesPerMillimetre = 0.03937f;
constexpr float kLargestSide = 1000.0f;

// The fields before the first empty one, trimmed, at most four.
std::vector<DLString> SplitFields(const DLString& text) {
  std::vector<DLString> fields;
  const char16_t* p = text.GetData();
  const char16_t* end = p + text.GetLength();
  while (fields.size() < 4 && p <= end) {
    const char16_t* bar = p;
    while (bar < end && *bar != u'|') ++bar;
    DLString field(p, static_cast<int>(bar - p));
    field.Trim();
    // An empty field ends the split instead of being skipped, so "A||8|11" yields one field and
    // Parse refuses it rather than taking 8 for the unit.
    if (field.GetLength() == 0) break;
    fields.push_back(field);
    p = bar + 1;
  }
  return fields;
}

}  // namespace

bool CExportPageSize::Parse(const DLString& text) {
  if (text.GetLength() > kMaxTextLength) return false;
  const std::vector<DLString> fields = SplitFields(text);
  if (fields.size() < 4) return false;
  float width = static_cast<float>(_wtof(fields[2].GetData()));
  float height = static_cast<float>(_wtof(fields[3].GetData()));
  if (fields[1].EqualsNoCase(u"mm")) {
    width *= kInchesPerMillimetre;
    height *= kInchesPerMillimetre;
  }
  // Written as a negated whole so that NaN is refused too; a side without a number reads as 0 and
  // fails as well.
  if (!(width > 0.0f && width < kLargestSide && height > 0.0f && height < kLargestSide)) return false;
  name_ = fields[0];
  width_ = width;
  height_ = height;
  sizeText_ = text;
  return true;
}

bool CExportPageSize::Matches(const CExportPageSize& other) const {
  return name_.EqualsNoCase(other.name_) &&
         std::fabs(static_cast<double>(width_) - static_cast<double>(other.width_)) < 0.01 &&
         std::fabs(static_cast<double>(height_) - static_cast<double>(other.height_)) < 0.01;
}

}  // namespace OXU
