/*
 * Implements the records that hold one inline value, with a single template for flags,
 * enumerations, reals, colours and texts. Overloaded helpers choose by value type how the value is
 * taken from a loader, read, written and measured. Initialize and Read both end in a virtual hook,
 * FromLoader or FromStream, through which a derived record can alter the value before it is
 * stored. Render passes the stored value to the renderer member function given to the record.
 */
#include "displaylist/elements/ZODPropSetValues.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "displaylist/elements/ZODDumpList.h"
#include "render/ZODColorSet.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// What the loader passed, by value kind.
void TakeLoaderValue(const void* record, uint8_t& value) { value = *static_cast<const uint8_t*>(record); }
// Copying bytes puts no alignment demand on the loader's pointer, which a direct int32_t or float
// access would.
void TakeLoaderValue(const void* record, int32_t& value) { std::memcpy(&value, record, sizeof value); }
void TakeLoaderValue(const void* record, float& value) { std::memcpy(&value, record, sizeof value); }
// Reads exactly three bytes, so the loader need not supply a fourth.
void TakeLoaderValue(const void* record, DLColor& value) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  value = DLColor(bytes[0], bytes[1], bytes[2]);
}
// The record pointer is itself the start of the text, not a pointer to a text pointer.
void TakeLoaderValue(const void* record, DLString& value) { value = DLString(static_cast<const char16_t*>(record)); }

// Goes through a bool, so a flag from a page file is 0 or 1, whatever raw byte a loader may have
// left.
void ReadPayload(CDLIOIn& in, uint8_t& value) {
  bool flag = false;
  in.ReadBool(flag);
  value = flag;
}
// Enumerations take one byte in the file, matching WritePayload, so a value read here lies in 0 to
// 255.
void ReadPayload(CDLIOIn& in, int32_t& value) {
  uint8_t byte = 0;
  in.ReadValue(byte);
  value = byte;
}
void ReadPayload(CDLIOIn& in, float& value) { in.ReadValue(value); }
void ReadPayload(CDLIOIn& in, DLColor& value) { in.ReadColor(value); }
void ReadPayload(CDLIOIn& in, DLString& value) { in.ReadString(value); }

// A copied loader byte of a switch goes out as it is.
void WritePayload(CDLIOOut& out, uint8_t value) { out.WriteValue(value); }
void WritePayload(CDLIOOut& out, int32_t value) { out.WriteValue(static_cast<uint8_t>(value)); }
void WritePayload(CDLIOOut& out, float value) { out.WriteValue(value); }
void WritePayload(CDLIOOut& out, const DLColor& value) { out.WriteColor(value); }
void WritePayload(CDLIOOut& out, const DLString& value) { out.WriteString(value); }

// Each overload must agree with the WritePayload of the same type, or the record size would not
// match what is written.
int PayloadSize(const CDLIOSizes& sizes, uint8_t) { return sizes.SizeOfBool(); }
int PayloadSize(const CDLIOSizes& sizes, int32_t) { return sizes.SizeOfValue(1); }
int PayloadSize(const CDLIOSizes& sizes, float) { return sizes.SizeOfValue(4); }
int PayloadSize(const CDLIOSizes& sizes, const DLColor&) { return sizes.SizeOfColor(); }
int PayloadSize(const CDLIOSizes& sizes, const DLString& value) { return sizes.SizeOfString(value); }

}  // namespace

template <typename T, typename Arg>
void ZODPropSetValue<T, Arg>::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  T value = initial_;
  TakeLoaderValue(record, value);
  value_ = FromLoader(value, matrix);
}

template <typename T, typename Arg>
void ZODPropSetValue<T, Arg>::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  T value = initial_;
  ReadPayload(in, value);
  value_ = FromStream(value);
}

template <typename T, typename Arg>
void ZODPropSetValue<T, Arg>::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  WritePayload(out, value_);
}

template <typename T, typename Arg>
int ZODPropSetValue<T, Arg>::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + PayloadSize(sizes, value_));
}

// Values compare exactly (reals by float equality, so a NaN equals nothing); texts without
// regard to case.
template <typename T, typename Arg>
bool ZODPropSetValue<T, Arg>::SameValue(const T& a, const T& b) {
  // Resolved at compile time, so the text comparison is compiled only for DLString.
  if constexpr (std::is_same_v<T, DLString>) return SameTextNoCase(a, b);
  else return a == b;
}

template <typename T, typename Arg>
bool ZODPropSetValue<T, Arg>::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && SameValue(static_cast<const ZODPropSetValue*>(other)->value_, value_);
}

template <typename T, typename Arg>
bool ZODPropSetValue<T, Arg>::IsDefaultValue() const {
  return SameValue(value_, initial_);
}

template <typename T, typename Arg>
void ZODPropSetValue<T, Arg>::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!setter_) return;
  // Colours and texts are passed by the address of value_. The others are cast, which turns any
  // nonzero flag byte into true.
  if constexpr (std::is_pointer_v<Arg>) (renderer.*setter_)(&value_);
  else (renderer.*setter_)(static_cast<Arg>(value_));
}

// The template bodies live in this source file, so other files can link only against the types
// listed here. A new value type needs a line here and its own helper overloads.
template class ZODPropSetValue<uint8_t, bool>;
template class ZODPropSetValue<int32_t, int>;
template class ZODPropSetValue<float, float>;
template class ZODPropSetValue<DLColor, const DLColor*>;
template class ZODPropSetValue<DLString, const DLString*>;

uint8_t ZODPropSetFlagValue::FromLoader(const uint8_t& byte, const DLMatrix&) const {
  // With kNormalised a loader byte of 5 becomes 1; otherwise it stays 5. Zero stays 0 either way.
  return loaderByte_ == LoaderByte::kNormalised && byte != 0 ? 1 : byte;
}

void ZODPropSetFlagValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Value", value_ != 0);
}

void ZODPropSetEnumValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  for (int i = 0; i < nameCount_; ++i) {
    if (names_[i].value == value_) {
      dump.AddField(u"Value", DLString(names_[i].name));
      return;
    }
  }
  // Reached when no table entry matches: the fallback name is used if there is one, else the bare
  // number.
  if (otherName_) dump.AddField(u"Value", DLString(otherName_));
  else dump.AddField(u"Value", static_cast<int>(value_));
}

bool ZODPropSetRealValue::IsDefaultValue() const {
  // The equality test is needed for records with a tolerance of 0, where the strict comparison can
  // never hold.
  return value_ == defaultCentre_ || std::fabs(value_ - defaultCentre_) < defaultTolerance_;
}

void ZODPropSetRealValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Value", value_);
}

// Near-black counts as default and the initial value is not consulted: (3, 0, 2) is default, (4,
// 0, 0) is not.
bool ZODPropSetColorValue::IsDefaultValue() const {
  return value_.red <= 3 && value_.green <= 3 && value_.blue <= 3;
}

void ZODPropSetColorValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Color", value_);
}

bool ZODPropSetColorValue::CollectColors(ZODColorSet& colors) {
  colors.insert(value_);
  return false;
}

}  // namespace OXU
