// What the display-list engine asks of its host (the viewer control implements it).
#pragma once

namespace OXU {

class CDLUICallback {
 public:
  virtual ~CDLUICallback() = default;
  // The host's default paper size in inches; a host that has none leaves both values as given.
  virtual void GetDefaultPageSize(float& /*width*/, float& /*height*/) {}
  // Writes the value of a banner token ("Date", "Page", "User"...) into the buffer, which holds an
  // empty text on entry; argument is null when the token has none. A host that knows no value
  // leaves the buffer empty.
  virtual void ResolveBannerToken(const char16_t* /*name*/, const char16_t* /*argument*/, int /*number*/,
                                  char16_t* /*buffer*/, int /*capacity*/) {}
};

}  // namespace OXU
