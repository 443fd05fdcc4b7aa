// What the XML reader reads: wide text that may be delivered piece by piece.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class IXMLIn {
 public:
  // Called as the reader moves; may replace the text and move the position into the new one.
  virtual void Advance(const char16_t*& position) = 0;
  // Loads the text and gives its bounds; a null begin means there is nothing to read.
  virtual void GetRange(const char16_t*& begin, const char16_t*& end) = 0;
  virtual const char16_t* GetEnd() = 0;
  // The first position at which Advance may replace the text; the end when it never will.
  virtual const char16_t* GetRefillPoint() = 0;

 protected:
  ~IXMLIn() = default;
};

class CXMLInString final : public IXMLIn {
 public:
  explicit CXMLInString(const DLString& text) : m_text(text) {}
  void Advance(const char16_t*&) override {}
  void GetRange(const char16_t*& begin, const char16_t*& end) override;
  const char16_t* GetEnd() override { return m_text.GetData() + m_text.GetLength(); }
  const char16_t* GetRefillPoint() override { return GetEnd(); }

 private:
  const DLString& m_text;
};

}  // namespace OXU
