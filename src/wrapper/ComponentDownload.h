// Installing components into the wrapper's folder. A component x is named by the parameters
// "download.url.x" (its file), "download.version.x", "download.strictversionmatch.x" and
// "download.destinationname.x"; "version.txt" in the folder records what was installed, so a
// component is fetched only when its record or file says so. A fetched package is installed
// only when its signature verifies; a zip package is unpacked, any other file copied under its
// destination name.
#pragma once

#include <string>
#include <vector>

#include "wrapper/PackageSignature.h"
#include "wrapper/WrapperParameters.h"

namespace wrapper {

// Installs every component the parameters name; true when each needed nothing or was installed.
// One text ("name : reason") per failed component joins `failures`.
bool DownloadComponent(const ParameterMap& params, const std::u16string& baseUrl, const std::u16string& folder,
                       const PackageTrust& trust, std::vector<std::u16string>* failures);

// One file fetched into a temporary file: "http" URLs through the HTTP agent (never from its
// cache), "file" URLs read from the file; relative ones against the base URL's folder.
bool FetchComponent(const std::u16string& url, const std::u16string& baseUrl, std::u16string& temporary);

// The URL up to and including its last '/'; empty (and logged) without one.
std::u16string DirectoryOfUrl(const std::u16string& url);

}  // namespace wrapper
