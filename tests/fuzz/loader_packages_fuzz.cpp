// Which loader package a document needs, from the launch parameters of the page: any bytes,
// read as UTF-16, as the parameter text; the first line's value names the file type asked
// about, beside fixed ones. A package's URL lies in the folder of the plug-in's URL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wrapper/LoaderPackages.h"
#include "wrapper/WrapperParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  wrapper::CWrapperParameters params;
  params.SetParamString(text);
  const wrapper::Bandaid_LoadersOnDemand_FileLoaderMapping mapping(&params);
  const std::u16string asked = text.substr(0, text.find_first_of(u"\r\n"));
  const std::u16string base = params.GetIntegrationUrl();
  for (const std::u16string& extension : {asked, std::u16string(u"PDF"), std::u16string(u"psd"), std::u16string()}) {
    std::u16string name, url;
    if (!mapping.GetDownloadParams(extension, name, url)) continue;
    if (name.rfind(u"download.url.", 0) != 0) std::abort();
    const size_t slash = base.rfind(u'/');
    if (slash != std::u16string::npos && url.compare(0, slash + 1, base, 0, slash + 1) != 0) std::abort();
  }
  return 0;
}
