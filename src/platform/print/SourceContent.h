// What a source to print is, told by its bytes alone: the office program reads anything it
// cannot place as plain text and makes pages of it, so bytes that are neither a PDF, nor a
// document or picture the office program imports, nor text must never reach it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace oxu::print {

enum class SourceContent {
  Pdf,         // a PDF header in the first kilobyte: the PDF engine prints it
  Office,      // a document, picture or text the office program imports
  Unprintable  // empty, unreadable or of no format the office program reads
};

SourceContent SourceContentOf(const uint8_t* head, size_t count);
// From the head of the file; Unprintable when it cannot be read.
SourceContent SourceContentOfFile(const std::string& path);

}  // namespace oxu::print
