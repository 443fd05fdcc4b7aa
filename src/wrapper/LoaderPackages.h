// The loader packages that documents of each file type need, fetched on demand from the
// folder of the plug-in's URL.
#pragma once

#include <map>
#include <string>

#include "platform/crt16/wide_string.h"
#include "wrapper/WrapperParameters.h"

namespace wrapper {

class Bandaid_LoadersOnDemand_FileLoaderMapping {
 public:
  explicit Bandaid_LoadersOnDemand_FileLoaderMapping(const CWrapperParameters* params);

  // The download parameter ("download.url." + package) and URL for a file type; false for a
  // type that no package reads.
  bool GetDownloadParams(const std::u16string& extension, std::u16string& name, std::u16string& url) const;

 private:
  const CWrapperParameters* params_;
  std::map<std::u16string, std::u16string, crt16::NoCaseLess> packageOfExtension_;
  std::map<std::u16string, std::u16string> fileOfPackage_;
};

}  // namespace wrapper
