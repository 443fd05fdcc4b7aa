// Which sources the print road hands to the office program, told by their bytes: every kind of
// file the office program imports does go, and bytes of no such kind never do.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/print/SourceContent.h"

namespace {

using oxu::print::SourceContent;
using oxu::print::SourceContentOf;

SourceContent Of(const std::string& bytes) {
  return SourceContentOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The seed fixes the bytes, as the standard defines this generator's sequence, so a verdict on
// "random" input is the same in every run.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

TEST(SourceContent, EachKindOfSourceByItsBytes) {
  // Behind a signature, this tail makes the bytes look like anything but text, so the signature
  // itself has to decide.
  const std::string binaryTail = RandomBytes(2000, 7);
  const struct {
    const char* name;
    // Literals holding a NUL are given their length, or the string would end there. Some are split
    // because a hex escape would swallow the hex digit that follows, as in "\x9F" "e". One PDF
    // signature sits at offset 601, and the metafile's " EMF" at 4 + 36 = 40.
    std::string bytes;
    // NULs are accepted in UTF-16 behind its byte order mark, but a single one in plain text makes
    // it Unprintable.
    SourceContent expected;
  } cases[] = {
      {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n" + binaryTail, SourceContent::Pdf},
      {"PDF behind a mail header", std::string(600, 'x') + "\n%PDF-1.4\n" + binaryTail, SourceContent::Pdf},
      {"compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + binaryTail, SourceContent::Office},
      {"zip package", std::string("PK\x03\x04\x14\x00", 6) + binaryTail, SourceContent::Office},
      {"rich text", "{\\rtf1\\ansi Dear reader\\par}", SourceContent::Office},
      {"WordPerfect", "\xFFWPC" + binaryTail, SourceContent::Office},
      {"PNG", "\x89PNG\r\n\x1A\n" + binaryTail, SourceContent::Office},
      {"JPEG", "\xFF\xD8\xFF\xE0" + binaryTail, SourceContent::Office},
      {"TIFF", std::string("II*\x00", 4) + binaryTail, SourceContent::Office},
      {"enhanced metafile", std::string("\x01\x00\x00\x00", 4) + std::string(36, '\x10') + " EMF" + binaryTail,
       SourceContent::Office},
      {"ASCII text", "Invoice 4711\r\nDue\ton receipt.\f\n", SourceContent::Office},
      {"UTF-8 text", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\n", SourceContent::Office},
      {"Windows-1252 text", "Caf\xE9 \x93quoted\x94 \x80 12\n", SourceContent::Office},
      {"UTF-16 text", std::string("\xFF\xFE" "A\0B\0\n\0", 8), SourceContent::Office},
      {"HTML", "<!DOCTYPE html><html><body><p>Hello</p></body></html>", SourceContent::Office},
      {"random bytes", RandomBytes(4096, 1), SourceContent::Unprintable},
      {"random bytes, short", RandomBytes(200, 2), SourceContent::Unprintable},
      {"an ELF program", std::string("\x7F" "ELF\x02\x01\x01\x00", 8) + std::string(56, '\0'), SourceContent::Unprintable},
      {"text with a NUL", std::string("plain words\0and more", 20), SourceContent::Unprintable},
      {"empty", "", SourceContent::Unprintable},
  };
  // EXPECT goes on after a mismatch, so one run names every kind that is told wrongly.
  for (const auto& c : cases) EXPECT_EQ(Of(c.bytes), c.expected) << c.name;
}

// Text with a few escape sequences (a printer's, a terminal's) is still text; a control
// character in every few bytes is not.
TEST(SourceContent, TextKeepsAFewControlCharacters) {
  std::string text;
  // Two escape characters in a line of 29 or 30 bytes, about one in fifteen.
  for (int line = 0; line < 50; ++line) text += "\x1B[1mLine\x1B[0m " + std::to_string(line) + " of the report\n";
  EXPECT_EQ(Of(text), SourceContent::Office);
  std::string noisy;
  // One control character in three bytes, 200 in 600, with no NUL among them, so their share has
  // to decide.
  for (int i = 0; i < 200; ++i) noisy += "ab\x02";
  EXPECT_EQ(Of(noisy), SourceContent::Unprintable);
}

}  // namespace
