// The user's settings for the text compare panes: the compare view mode to restore, the three
// difference colours, three switches and the pane font; kept as the element "CompareOptions"
// of the settings file.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/wintypes.h"
#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class CCompareOptions : public IPersistedXMLObject {
 public:
  CCompareOptions() = default;
  CCompareOptions(const CCompareOptions&) = default;
  CCompareOptions& operator=(const CCompareOptions&) = default;

  DLString GetSectionName() const override { return u"CompareOptions"; }
  // Children it lacks, and colours without three fields, leave their values.
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  void SetDefaults() override { *this = CCompareOptions(); }

  int32_t GetMode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }
  // Colours are COLORREF values: red in the low byte.
  COLORREF GetAddColor() const { return addColor_; }
  void SetAddColor(COLORREF color) { addColor_ = color; }
  COLORREF GetDeleteColor() const { return deleteColor_; }
  void SetDeleteColor(COLORREF color) { deleteColor_ = color; }
  COLORREF GetChangeColor() const { return changeColor_; }
  void SetChangeColor(COLORREF color) { changeColor_ = color; }
  bool GetWrapLines() const { return wrapLines_; }
  void SetWrapLines(bool on) { wrapLines_ = on; }
  bool GetSmoothScroll() const { return smoothScroll_; }
  void SetSmoothScroll(bool on) { smoothScroll_ = on; }
  bool GetHideUnchangedText() const { return hideUnchangedText_; }
  void SetHideUnchangedText(bool on) { hideUnchangedText_ = on; }
  DLString GetFontName() const { return fontName_; }
  void SetFontName(const DLString& name) { fontName_ = name; }
  int32_t GetFontSize() const { return fontSize_; }
  void SetFontSize(int32_t size) { fontSize_ = size; }

 private:
  int32_t mode_ = 10;
  COLORREF addColor_ = 0x0080FF00;     // red 0, green 255, blue 128
  COLORREF deleteColor_ = 0x000000FF;  // red 255
  COLORREF changeColor_ = 0x0000E0FF;  // red 255, green 224
  bool wrapLines_ = true;
  bool smoothScroll_ = true;
  bool hideUnchangedText_ = true;
  DLString fontName_ = u"Arial";
  int32_t fontSize_ = 16;
};

}  // namespace OXU
