// The text of a customisation document before it is parsed: read from a file within a size
// bound, refused when it is not valid UTF-8 or UTF-16, carries a document type declaration
// (entities are never expanded or fetched) or nests elements deeper than any document needs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace OXU::Extensibility {

constexpr size_t kMaxDocumentBytes = size_t{64} << 20;
constexpr int kMaxDocumentDepth = 256;

// The reason the text cannot be a document, or nothing when it may be parsed.
std::optional<std::u16string> RefuseDocumentText(const std::u16string& text);

struct DocumentFileText {
  std::u16string text;    // the decoded document, when `decoded`
  bool decoded = false;   // false: an encoding the XML reader itself must decode
  std::u16string reason;  // why the file was refused; empty when it was read
};

// Reads the file; UTF-8 (with or without a byte-order mark) and UTF-16 are decoded here, a
// file that declares another encoding is left to the XML reader.
DocumentFileText ReadDocumentFile(const char16_t* path);

}  // namespace OXU::Extensibility
