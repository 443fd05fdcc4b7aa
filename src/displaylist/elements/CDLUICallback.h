// What the display-list engine asks of its host (the viewer control implements it).
#pragma once

#include <cstdint>

namespace OXU {

class DLString;

class CDLUICallback {
 public:
  virtual ~CDLUICallback() = default;
  // The host's default paper size in inches; a host that has none leaves both values as given.
  virtual void GetDefaultPageSize(float& /*width*/, float& /*height*/) {}
  // A page file of a package delivered one by one has not arrived: the host may answer where
  // it is (a page file, or an index that provides the page) in the buffer. False when unknown.
  virtual bool FindPageFile(const char16_t* /*indexPath*/, int /*page*/, char16_t* /*buffer*/, int /*capacity*/) {
    return false;
  }
  // Writes the value of a banner token ("Date", "Page", "User"...) into the buffer, which holds an
  // empty text on entry; argument is null when the token has none. A host that knows no value
  // leaves the buffer empty.
  virtual void ResolveBannerToken(const char16_t* /*name*/, const char16_t* /*argument*/, int /*number*/,
                                  char16_t* /*buffer*/, int /*capacity*/) {}
  // Writes a measured value with its unit as the host's measurement settings show it, given
  // the five settings of the value's measure category (kind, unit, system, two precisions). A
  // host that does not format measurements leaves the text empty.
  virtual void FormatMeasurement(double /*value*/, const int32_t* /*unitSettings*/, DLString& /*text*/) {}
};

}  // namespace OXU
