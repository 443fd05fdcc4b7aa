#include "platform/print/SourceContent.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

namespace oxu::print {

namespace {

// As much of a file as the decision reads.
constexpr size_t kHeadBytes = 8192;
// A PDF reader finds the header anywhere in the first kilobyte.
constexpr size_t kPdfHeaderWindow = 1024;

struct Signature {
  size_t offset;
  std::string_view bytes;
};

// The first bytes of the binary formats the office program imports: compound files (the older
// word-processor, spreadsheet and presentation files), zip packages (the open document and
// open XML files), rich text, WordPerfect, Lotus 1-2-3, the pictures it opens as drawings, and
// both metafile kinds.
constexpr Signature kOfficeSignatures[] = {
    {0, std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},
    {0, std::string_view("PK\x03\x04", 4)},
    {0, "{\\rtf"},
    {0, "\xFFWPC"},
    {0, std::string_view("\x00\x00\x02\x00\x06\x04\x06\x00", 8)},
    {0, "\x89PNG\r\n\x1A\n"},
    {0, "\xFF\xD8\xFF"},
    {0, "GIF87a"},
    {0, "GIF89a"},
    {0, std::string_view("II*\x00", 4)},
    {0, std::string_view("MM\x00*", 4)},
    {0, "\xD7\xCD\xC6\x9A"},
    {40, " EMF"},
};

bool HasSignature(std::string_view head, const Signature& signature) {
  return head.size() >= signature.offset + signature.bytes.size() &&
         head.substr(signature.offset, signature.bytes.size()) == signature.bytes;
}

// Text in any 8-bit encoding or UTF-8: no NUL byte, and control characters other than the
// layout ones (tab, line and page breaks, the old end-of-file mark, escape) at most one in a
// hundred bytes. Random bytes hold about ten in a hundred, and a NUL within a few hundred.
bool LooksLikeText(std::string_view head) {
  size_t controls = 0;
  for (const char c : head) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return false;
    const bool layout = byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v' ||
                        byte == 0x1A || byte == 0x1B;
    if ((byte < 0x20 && !layout) || byte == 0x7F) ++controls;
  }
  return controls * 100 <= head.size();
}

// UTF-16 text announces itself by its byte-order mark; a mark of UTF-8 text starts text too.
bool StartsWithUtf16Mark(std::string_view head) {
  return head.size() >= 2 && (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF");
}

}  // namespace

SourceContent SourceContentOf(const uint8_t* bytes, size_t count) {
  const std::string_view head(reinterpret_cast<const char*>(bytes), std::min(count, kHeadBytes));
  if (head.empty()) return SourceContent::Unprintable;
  if (head.substr(0, kPdfHeaderWindow).find("%PDF-") != std::string_view::npos) return SourceContent::Pdf;
  const bool known = std::any_of(std::begin(kOfficeSignatures), std::end(kOfficeSignatures),
                                 [&](const Signature& s) { return HasSignature(head, s); });
  if (known || StartsWithUtf16Mark(head) || LooksLikeText(head)) return SourceContent::Office;
  return SourceContent::Unprintable;
}

SourceContent SourceContentOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> head(kHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  return SourceContentOf(head.data(), static_cast<size_t>(in.gcount()));
}

}  // namespace oxu::print
