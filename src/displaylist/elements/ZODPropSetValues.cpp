#include "displaylist/elements/ZODPropSetValues.h"

#include <cstring>

#include "displaylist/elements/ZODDumpList.h"

namespace OXU {

namespace {

void ReadPayload(CDLIOIn& in, int32_t& value) {
  uint8_t byte = 0;
  in.ReadValue(byte);
  value = byte;
}
void ReadPayload(CDLIOIn& in, bool& value) { in.ReadBool(value); }
void ReadPayload(CDLIOIn& in, float& value) { in.ReadValue(value); }
void ReadPayload(CDLIOIn& in, DLColor& value) { in.ReadColor(value); }

void WritePayload(CDLIOOut& out, int32_t value) { out.WriteValue(static_cast<uint8_t>(value)); }
void WritePayload(CDLIOOut& out, bool value) { out.WriteBool(value); }
void WritePayload(CDLIOOut& out, float value) { out.WriteValue(value); }
void WritePayload(CDLIOOut& out, const DLColor& value) { out.WriteColor(value); }

int PayloadSize(const CDLIOSizes& sizes, int32_t) { return sizes.SizeOfValue(1); }
int PayloadSize(const CDLIOSizes& sizes, bool) { return sizes.SizeOfBool(); }
int PayloadSize(const CDLIOSizes& sizes, float) { return sizes.SizeOfValue(4); }
int PayloadSize(const CDLIOSizes& sizes, const DLColor&) { return sizes.SizeOfColor(); }

}  // namespace

template <typename T>
void ZODPropSetValue<T>::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadPayload(in, value_);
}

template <typename T>
void ZODPropSetValue<T>::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  WritePayload(out, value_);
}

template <typename T>
int ZODPropSetValue<T>::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + PayloadSize(sizes, value_));
}

template class ZODPropSetValue<int32_t>;
template class ZODPropSetValue<bool>;
template class ZODPropSetValue<float>;
template class ZODPropSetValue<DLColor>;

void ZODPropSetEnumValue::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  std::memcpy(&value_, record, sizeof(value_));
}

void ZODPropSetEnumValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  for (int i = 0; i < nameCount_; ++i) {
    if (names_[i].value == value_) {
      dump.AddField(u"Value", DLString(names_[i].name));
      return;
    }
  }
  if (otherName_) dump.AddField(u"Value", DLString(otherName_));
  else dump.AddField(u"Value", static_cast<int>(value_));
}

void ZODPropSetFlagValue::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  value_ = *static_cast<const uint8_t*>(record) != 0;
}

void ZODPropSetFlagValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Value", value_);
}

void ZODPropSetRealValue::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  std::memcpy(&value_, record, sizeof(value_));
}

void ZODPropSetRealValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Value", value_);
}

void ZODPropSetColorValue::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  value_ = DLColor(bytes[0], bytes[1], bytes[2]);
}

void ZODPropSetColorValue::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Color", value_);
}

}  // namespace OXU
