// Where the XML writer sends its text.
#pragma once

#include <string_view>

#include "foundation/DLString.h"

namespace OXU {

class IXMLOut {
 public:
  virtual void Write(std::u16string_view text) = 0;

 protected:
  // Protected and not virtual, so callers cannot delete an output through the interface.
  ~IXMLOut() = default;
};

class CXMLOutString final : public IXMLOut {
 public:
  explicit CXMLOutString(DLString& target) : m_target(target) {}
  void Write(std::u16string_view text) override { m_target.Append(text.data(), static_cast<int>(text.size())); }

 private:
  // Not owned: the string must outlive this object, which adds to what it already holds.
  DLString& m_target;
};

}  // namespace OXU
