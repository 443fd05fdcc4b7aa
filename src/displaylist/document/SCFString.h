// A text of the secure container: raw bytes with a flag telling whether they are UTF-16LE
// ("wide") or narrow text in the ANSI code page. Banner and watermark texts and container paths
// travel in this form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OXU {

class CSCFString {
 public:
  CSCFString() = default;
  // A wide string up to its terminating zero; null gives an empty text.
  explicit CSCFString(const char16_t* text);

  const uint8_t* GetBytes() const { return bytes_.data(); }
  uint32_t GetByteSize() const { return static_cast<uint32_t>(bytes_.size()); }
  bool IsWide() const { return wide_; }

  void Clear();
  // Replaces the content by raw bytes of the given form.
  void SetBytes(const uint8_t* bytes, uint32_t size, bool wide);
  // Replaces the content by a wide text.
  void SetWide(const std::u16string& text);
  // Converts narrow content to wide; false when it is already wide or empty.
  bool MakeWide();
  // The content as UTF-16 whichever form it has.
  std::u16string ToWide() const;

  bool operator==(const CSCFString&) const = default;

 private:
  std::vector<uint8_t> bytes_;
  bool wide_ = false;
};

}  // namespace OXU
