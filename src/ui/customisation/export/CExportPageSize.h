// One paper size of an export: a display name and a size in inches, read from a text of four
// fields "name|unit|width|height" (unit "mm" for millimetres, anything else inches).
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CExportPageSize {
 public:
  // Texts longer than this are not paper sizes (a settings value holds far less).
  static constexpr int kMaxTextLength = 1024;

  CExportPageSize() = default;
  virtual ~CExportPageSize() = default;
  CExportPageSize(const CExportPageSize&) = default;
  CExportPageSize& operator=(const CExportPageSize&) = default;

  // False, the entry unchanged, unless the text has four fields and both sides lie strictly
  // between 0 and 1000 inches.
  bool Parse(const DLString& text);
  // Same name ignoring case, and sides within 0.01 inch.
  bool Matches(const CExportPageSize& other) const;

  void SetName(const DLString& name) { name_ = name; }
  const DLString& GetName() const { return name_; }
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  const DLString& GetSizeText() const { return sizeText_; }

 private:
  DLString name_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  DLString sizeText_;
};

}  // namespace OXU
