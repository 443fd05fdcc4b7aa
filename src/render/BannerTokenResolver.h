// Who gives the "%" tokens of banner texts their values: the host of the display-list engine
// through its callback, or a stamp's token parser from the stamp's own list. The banners know
// their resolver by this alone, so the renderers need nothing of the engine above them.
#pragma once

namespace OXU {

class BannerTokenResolver {
 public:
  // Writes the value of a banner token ("Date", "Page", "User"...) into the buffer, which
  // holds an empty text on entry; parameter is null when the token has none. A resolver that
  // knows no value leaves the buffer empty.
  virtual void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                                  int capacity) = 0;

 protected:
  // Resolvers are owned as what they are, never through this interface.
  ~BannerTokenResolver() = default;
};

}  // namespace OXU
