#include "displaylist/document/SCFString.h"

#include "platform/crt16/code_pages.h"

namespace OXU {

CSCFString::CSCFString(const char16_t* text) {
  if (text != nullptr) {
    SetWide(text);
  }
}

void CSCFString::Clear() {
  bytes_.clear();
  wide_ = false;
}

void CSCFString::SetBytes(const uint8_t* bytes, uint32_t size, bool wide) {
  bytes_.assign(bytes, bytes + size);
  wide_ = wide;
}

void CSCFString::SetWide(const std::u16string& text) {
  bytes_.clear();
  bytes_.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes_.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(c >> 8));
  }
  wide_ = true;
}

bool CSCFString::MakeWide() {
  if (wide_ || bytes_.empty()) {
    return false;
  }
  SetWide(ToWide());
  return true;
}

std::u16string CSCFString::ToWide() const {
  if (wide_) {
    std::u16string text(bytes_.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8));
    }
    return text;
  }
  if (bytes_.empty()) {
    return {};
  }
  const auto* narrow = reinterpret_cast<const char*>(bytes_.data());
  const int size = static_cast<int>(bytes_.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, narrow, size, nullptr, 0);
  std::u16string text(static_cast<size_t>(needed > 0 ? needed : 0), u'\0');
  if (needed > 0) {
    MultiByteToWideChar(CP_ACP, 0, narrow, size, text.data(), needed);
  }
  return text;
}

}  // namespace OXU
