#include "foundation/Guid.h"

#include <cstring>

#include "foundation/DLString.h"
#include "foundation/Exceptions.h"
#include "foundation/HexBytes.h"
#include "platform/crt16/crt16.h"

namespace OXU::System {

Guid::~Guid() = default;

std::u16string Guid::ToString() const {
  DLString text;
  text.Format(u"%8.8lx-%4.4x-%4.4x-%2.2x%2.2x-%2.2x%2.2x%2.2x%2.2x%2.2x%2.2x", value_.Data1,
              value_.Data2, value_.Data3, value_.Data4[0], value_.Data4[1], value_.Data4[2],
              value_.Data4[3], value_.Data4[4], value_.Data4[5], value_.Data4[6],
              value_.Data4[7]);
  return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

namespace {

bool ReadDashedForm(const char16_t* text, const char16_t* format, GUID& out) {
  unsigned int data1 = 0, data2 = 0, data3 = 0, b[8] = {};
  int fields = swscanf_s(text, format, &data1, &data2, &data3, &b[0], &b[1], &b[2], &b[3], &b[4],
                         &b[5], &b[6], &b[7]);
  if (fields != 11) return false;
  out.Data1 = data1;
  out.Data2 = static_cast<uint16_t>(data2);
  out.Data3 = static_cast<uint16_t>(data3);
  for (int i = 0; i < 8; ++i) out.Data4[i] = static_cast<uint8_t>(b[i]);
  return true;
}

bool ReadBareDigits(const std::u16string& text, GUID& out) {
  if (text.size() != 32) return false;
  uint8_t bytes[16];
  for (size_t i = 0; i < 16; ++i) {
    unsigned int v = 0;
    if (swscanf_s(text.c_str() + 2 * i, u"%02x", &v) != 1) return false;
    bytes[i] = static_cast<uint8_t>(v);
  }
  std::memcpy(&out, bytes, sizeof bytes);  // the bytes in memory order
  return true;
}

}  // namespace

void Guid::StringToGuid(const std::u16string& text, GUID& out) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  if (ReadDashedForm(lower.c_str(), u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", out) ||
      ReadDashedForm(lower.c_str(), u"{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", out) ||
      ReadBareDigits(lower, out)) {
    return;
  }
  throw argument_range_exception("OXU::System::Guid::StringToGuid",
                                 u"Invalid GUID string argument");
}

DLString GuidToHexString(const GUID& guid) {
  uint8_t bytes[16];
  std::memcpy(bytes, &guid, sizeof bytes);
  char digits[33];
  BytesToHex16(bytes, digits);
  return DLString(digits);
}

void CopyGuid(GUID& out, const GUID* source) {
  if (source) {
    out = *source;
  } else {
    std::memset(&out, 0, sizeof out);
  }
}

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool GuidLess::operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }

}  // namespace OXU::System

namespace OXU {

bool DLString::ToGuid(GUID& out) const {
  const std::u16string whole(GetData(), static_cast<size_t>(GetLength()));
  for (const std::u16string& text : {whole, whole.size() > 32 ? whole.substr(whole.size() - 32) : std::u16string()}) {
    if (text.empty()) continue;
    try {
      GUID read{};
      System::Guid::StringToGuid(text, read);
      out = read;
      return true;
    } catch (const System::argument_range_exception&) {
    }
  }
  return false;
}

}  // namespace OXU
