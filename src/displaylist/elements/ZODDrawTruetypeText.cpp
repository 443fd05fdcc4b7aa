// The text record: what a loader hands over, the four record layouts it was stored in over
// time, and the one it is written in.
#include "displaylist/elements/ZODDrawTruetypeText.h"

#include <algorithm>
#include <cmath>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

// Advances travel as bytes scaled to the run's largest advance. A carry passes each byte's
// rounding on to the next character, so the decoded run keeps its length within one step.
// A run whose advances sum below zero runs backwards: its largest advance is stored negative so
// the bytes stay positive; an advance against the run's direction writes 0 and its length goes
// into the carry, shortening the characters after it.
struct QuantisedAdvances {
  float largest = 0.0f;
  std::vector<uint8_t> bytes;
};

// `readLargest` is the largest advance the run was read with (0 for none): while every advance
// still fits under it, the same steps serve, so that a run that lost characters (a burn) keeps
// the very places of those it kept.
QuantisedAdvances Quantise(const std::vector<float>& advances, float readLargest) {
  QuantisedAdvances result;
  float largest = 0.0f;
  float sum = 0.0f;
  for (float a : advances) {
    largest = std::max(largest, std::fabs(a));
    sum += a;
  }
  if (readLargest != 0.0f && (readLargest < 0.0f) == (sum < 0.0f) && largest <= std::fabs(readLargest))
    largest = std::fabs(readLargest);
  result.largest = sum < 0.0f ? -largest : largest;
  const float scale = largest == 0.0f ? 0.0f : 255.0f / result.largest;
  float carry = 0.0f;
  result.bytes.reserve(advances.size());
  for (float a : advances) {
    const float v = a * scale + carry;
    // Rounded and clamped as a float: an advance that is no finite number stores 0 and no carry.
    const bool finite = std::isfinite(v);
    const int byte = finite ? static_cast<int>(std::clamp(v + 0.5f, 0.0f, 255.0f)) : 0;
    carry = finite ? v - static_cast<float>(byte) : 0.0f;
    result.bytes.push_back(static_cast<uint8_t>(byte));
  }
  return result;
}

// Whether the steps give back every place the advances give, as finely as a float keeps it.
bool HoldsEveryPlace(const std::vector<float>& advances, const QuantisedAdvances& quantised) {
  const double step = static_cast<double>(quantised.largest) / 255.0;
  const double tolerance = 1e-4 * std::fabs(static_cast<double>(quantised.largest));
  double given = 0.0, held = 0.0;
  for (size_t i = 0; i < advances.size(); ++i) {
    given += advances[i];
    held += quantised.bytes[i] * step;
    if (std::fabs(given - held) > tolerance) return false;
  }
  return true;
}

}  // namespace

ZODDrawTruetypeText::ZODDrawTruetypeText(Variant variant)
    : ZODElementDrawable(TypeCode::kTruetypeText), variant_(variant) {}

void ZODDrawTruetypeText::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  const auto& insert = *static_cast<const DLInsertTruetypeText*>(record);
  const int count = insert.text != nullptr && insert.count > 0 ? insert.count : 0;
  characters_ = count > 0 ? DLString(insert.text, count) : DLString();

  // The baseline runs in the loader's text direction; its length is measured after the page's
  // transform, which may stretch one direction more than another.
  const float w = insert.length;
  const double angle = std::atan2(0.0, static_cast<double>(w)) + ZODLoadingTextState::Current().orientation;
  const float magnitude = std::fabs(w);
  const DLVector baseline(static_cast<float>(magnitude * std::cos(angle)),
                          static_cast<float>(magnitude * std::sin(angle)));
  baselineLength_ = matrix.TransformVector(baseline).GetLength();
  location_ = matrix.TransformPoint(DLPoint(insert.x, insert.y));

  advancesKnown_ = insert.advancesGiven != 0 && insert.advances != nullptr && count > 0;
  const float scale = w == 0.0f ? matrix.TransformLength(1.0f) : baselineLength_ / w;
  advances_.clear();
  if (advancesKnown_) {
    advances_.assign(insert.advances, insert.advances + count);
    for (float& a : advances_) a *= scale;
  }
  opaque_ = insert.opaque != 0;
  if (opaque_) background_ = DLColor(insert.background[0], insert.background[1], insert.background[2]);

  if (page != nullptr)
    if (ZODRenderer* loading = page->GetLoadingRenderer()) Layout(*loading, page->GetTextRunAnalysis(), page);
}

void ZODDrawTruetypeText::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  readFromRecord_ = true;
  switch (variant_) {
    case kVariant1007: Read1007(in); break;
    case kVariant101F: Read101F(in); break;
    case kVariant1026: Read1026(in); break;
    case kVariant1027: Read1027(in); break;
  }
}

void ZODDrawTruetypeText::Read1007(CDLIOIn& in) {
  in.ReadString(characters_);
  in.ReadPoint(location_);
  in.ReadValue(baselineLength_);
  in.ReadBool(opaque_);
  if (opaque_) in.ReadColor(background_);
  in.ReadBool(advancesKnown_);
  advances_.clear();
  if (!advancesKnown_ || in.IsBad()) return;
  const int count = characters_.GetLength();
  advances_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && !in.IsBad(); ++i) {
    float advance = 0.0f;
    in.ReadValue(advance);
    advances_.push_back(advance);
  }
  // A record that broke off keeps what it held, with an advance for every character.
  advances_.resize(static_cast<size_t>(count), 0.0f);
}

void ZODDrawTruetypeText::Read101F(CDLIOIn& in) { ReadQuantisedPayload(in, true); }

void ZODDrawTruetypeText::Read1026(CDLIOIn& in) {
  ReadQuantisedPayload(in, false);
  in.ReadBool(shadow_);
}

void ZODDrawTruetypeText::Read1027(CDLIOIn& in) {
  Read1026(in);
  in.ReadBool(verticalLine_);
}

void ZODDrawTruetypeText::ReadQuantisedPayload(CDLIOIn& in, bool withIgnoredFlag) {
  in.ReadString(characters_);
  in.ReadPoint(location_);
  in.ReadBool(opaque_);
  if (opaque_) in.ReadColor(background_);
  if (withIgnoredFlag) {
    bool ignored = false;
    in.ReadBool(ignored);
  }
  float largest = 0.0f;
  in.ReadValue(largest);
  readLargest_ = std::isfinite(largest) ? largest : 0.0f;
  const int count = characters_.GetLength();
  advances_.assign(static_cast<size_t>(count), 0.0f);
  baselineLength_ = 0.0f;
  for (int i = 0; i < count && !in.IsBad(); ++i) {
    uint8_t byte = 0;
    in.ReadValue(byte);
    advances_[i] = static_cast<float>(byte) / 255.0f * largest;
    baselineLength_ += advances_[i];
  }
  advancesKnown_ = true;
}

std::vector<float> ZODDrawTruetypeText::OwnAdvances() const {
  const int count = characters_.GetLength();
  // A run never measured still keeps its length: each character takes an even share.
  if (advances_.size() < static_cast<size_t>(count))
    return std::vector<float>(static_cast<size_t>(count), count > 0 ? baselineLength_ / count : 0.0f);
  std::vector<float> own(advances_.begin(), advances_.begin() + count);
  if (cumulative_)
    for (int i = count - 1; i > 0; --i) own[i] -= own[i - 1];
  return own;
}

void ZODDrawTruetypeText::StoredText(DLString& text, std::vector<float>& own) const {
  own = OwnAdvances();
  const int count = characters_.GetLength();
  if (displayToLogical_.size() != static_cast<size_t>(count) || shapedDisplay_.GetLength() != count) {
    text = characters_;
    return;
  }
  text = shapedSource_;
  std::vector<float> logicalOwn(static_cast<size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    const int at = displayToLogical_[i];
    if (characters_.GetAt(i) != shapedDisplay_.GetAt(i)) text.GetData()[at] = characters_.GetAt(i);
    logicalOwn[at] = own[i];
  }
  own = logicalOwn;
}

void ZODDrawTruetypeText::Write(CDLIOOut& out) {
  const int count = characters_.GetLength();
  if (count == 0) return;
  // Fonts written after the page keep the glyphs its text uses.
  if (font_ && font_->IsEmbedded()) font_->MarkGlyphsUsed(characters_.GetData(), count);
  DLString text;
  std::vector<float> own;
  StoredText(text, own);
  const QuantisedAdvances quantised = Quantise(own, readLargest_);
  if (KeepsAdvancesWhole() && !HoldsEveryPlace(own, quantised)) {
    // A run read from a page whose places its steps no longer hold (a burn left one space as
    // wide as the characters it took) keeps each advance whole, in the oldest record, so that
    // every character it kept is drawn where it was.
    out.WriteRecordType(TypeCode::kTruetypeTextV0);
    out.WriteString(text);
    out.WritePoint(location_);
    float length = 0.0f;
    for (float advance : own) length += advance;
    out.WriteValue(length);
    out.WriteBool(opaque_);
    if (opaque_) out.WriteColor(background_);
    out.WriteBool(true);
    for (float advance : own) out.WriteValue(advance);
    return;
  }
  WriteRecordHeader(out);
  out.WriteString(text);
  out.WritePoint(location_);
  out.WriteBool(opaque_);
  if (opaque_) out.WriteColor(background_);
  out.WriteValue(quantised.largest);
  for (uint8_t byte : quantised.bytes) out.WriteValue(byte);
  out.WriteBool(shadow_);
  out.WriteBool(verticalLine_);
}

int ZODDrawTruetypeText::ComputeRecordSize(const CDLIOSizes& sizes) {
  const int count = characters_.GetLength();
  if (count == 0) return StoreRecordSize(0);
  DLString text;
  std::vector<float> own;
  StoredText(text, own);
  const QuantisedAdvances quantised = Quantise(own, readLargest_);
  const int common = RecordHeaderSize(sizes) + sizes.SizeOfString(text) + sizes.SizeOfPoint() + sizes.SizeOfBool() +
                     (opaque_ ? sizes.SizeOfColor() : 0);
  if (KeepsAdvancesWhole() && !HoldsEveryPlace(own, quantised))
    return StoreRecordSize(common + sizes.SizeOfValue(4) + sizes.SizeOfBool() + count * sizes.SizeOfValue(4));
  return StoreRecordSize(common + sizes.SizeOfValue(4) + count * sizes.SizeOfValue(1) + 2 * sizes.SizeOfBool());
}

void ZODDrawTruetypeText::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw TrueType Text");
  dump.AddField(u"Text", characters_);
  dump.AddField(u"Location", location_);
  dump.AddField(u"Baseline Length", baselineLength_);
  dump.AddField(u"Opaque", opaque_);
  if (opaque_) dump.AddField(u"Background Color", background_);
  dump.AddField(u"Advances Known", advancesKnown_);
  if (advancesKnown_)
    for (float advance : OwnAdvances()) dump.AddField(u"Advance", advance);
  dump.AddField(u"Shadow", shadow_);
  dump.AddField(u"Vertical Line", verticalLine_);
}

int ZODDrawTruetypeText::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + (advancesKnown_ ? 4 * characters_.GetLength() : 0);
}

bool ZODDrawTruetypeText::IsEqual(const ZODElement* other) const {
  const auto* text = dynamic_cast<const ZODDrawTruetypeText*>(other);
  return text != nullptr && ZODElement::IsEqual(other) && SameTextNoCase(text->characters_, characters_);
}

bool ZODDrawTruetypeText::AddToPage(ZODPageContext* page) {
  if (!IsEmpty() && page != nullptr) page->GetCurrentGroup().Append(this);
  return false;
}

bool ZODDrawTruetypeText::CollectColors(ZODColorSet& colors) {
  if (opaque_) colors.insert(background_);
  return false;
}

bool ZODDrawTruetypeText::HitTest(const DLPoint&, DLVector&, const DLRect&, int&) { return false; }

}  // namespace OXU
