// Runs a markup importer into a private temporary file and reads the markup XML it wrote. The
// importers are outside this system, so their output is bounded in size before it is parsed,
// and the file is removed whatever happened.
#pragma once

#include <cstdint>
#include <functional>

namespace OXU {

class CXMLTree;

// Larger importer output is refused unread.
constexpr int64_t kLargestImportedMarkup = 64 * 1024 * 1024;

// `import` receives the output path (a new ".xrl" file readable by the owner alone) and answers
// whether it succeeded. True when it did and its output parsed as XML into `xml`.
bool ReadImportedMarkup(const std::function<bool(const char16_t* outputPath)>& import, CXMLTree& xml);

}  // namespace OXU
