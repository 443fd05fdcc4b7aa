// Where the XML writer sends its text.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class IXMLOut {
 public:
  virtual void Write(const char16_t* text) = 0;

 protected:
  ~IXMLOut() = default;
};

class CXMLOutString final : public IXMLOut {
 public:
  explicit CXMLOutString(DLString& target) : m_target(target) {}
  void Write(const char16_t* text) override { m_target += text; }

 private:
  DLString& m_target;
};

}  // namespace OXU
