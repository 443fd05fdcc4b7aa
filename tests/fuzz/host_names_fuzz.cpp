// Names and URLs as hosts hand them to the file manager: any bytes, read as UTF-16, through URL
// canonicalisation (its length handshake must agree with itself), safe file names (no separator
// may survive) and the extension filter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control/services/ZODFileIO.h"
#include "platform/net/Net.h"
#include "ui/customisation/options/FileEntryFilters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const OXU::DLString name(text.c_str());

  char16_t probe[2];
  DWORD needed = 2;
  if (!InternetCanonicalizeUrlW(name.GetData(), probe, &needed, 0) && needed > 2) {
    std::u16string canonical(needed, u'\0');
    DWORD length = needed;
    if (!InternetCanonicalizeUrlW(name.GetData(), canonical.data(), &length, 0) || length + 1 != needed) std::abort();
  }

  const OXU::DLString safe = OXU::MakeSafeFileName(name, u"+", u".pdf");
  for (int i = 0; i < safe.GetLength(); ++i) {
    const char16_t c = safe.GetAt(i);
    if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'<' || c == u'>' || c == u'|') {
      std::abort();
    }
  }

  const OXU::FileExtensionFilter filter(name);
  filter.IsMatch(OXU::FileEntry{0, name});
  return 0;
}
