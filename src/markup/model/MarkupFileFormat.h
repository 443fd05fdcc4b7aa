// Recognising markup files by their first bytes: the system's own XML documents and stamps (in
// UTF-8, UTF-16 or UTF-32), the two variants of the older bracketed text format, and the three
// foreign formats that importer libraries convert.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OXU {

enum MarkupFileKind : int {
  kMarkupFileUnknown = 0,
  kMarkupFileXmlDocument = 1,
  kMarkupFileLegacy = 2,  // the later variant of the text format
  kMarkupFileXmlStamp = 3,
  kMarkupFileAV = 4,
  kMarkupFileLegacy31 = 5,  // the text format of version 3.1
  kMarkupFileXfdf = 6,
  kMarkupFileVO = 7,
};

// How many bytes from the start of a file decide its kind.
constexpr size_t kMarkupSniffSize = 1020;

// The kind of a file that starts with these bytes (at most kMarkupSniffSize are looked at).
int DetectMarkupBytes(const uint8_t* data, size_t size);
// The kind of the file; a file that cannot be opened is unknown, with warnings naming it.
int DetectMarkupFileFormat(const char16_t* fileName);
// Names of the virtual file layer: ":SCFQIV:", ":TMPFIL:" and ":TMPQIV:".
bool IsVirtualFileName(const char16_t* name);

}  // namespace OXU
