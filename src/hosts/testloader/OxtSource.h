// The test loader's source format: a text file whose first line is "oxt 1", then one insert
// record a line, grouped into pages:
//
//   # a comment
//   page "Floor plan"          starts a page (the name is optional)
//   bookmarks                  the records after it are sent when bookmarks are asked for
//   opening                    the records after it are sent when the file is opened (a fail
//                              there fails the open)
//   fail | throw               the page read fails here (throw: the loader throws)
//   ?=parent 0x800F text "Top" ...   one record: code, then its fields
//
// A record line may start with "?" (the host's answer is written back into the page as a
// loader comment, with the record's fields as they read after the call) and "=name" (the
// answer is kept under the name; "$name" stands for it in a later integer field). Fields are
// laid out one after the other with their natural alignment, pointers at their native size:
//   u8 u16 i32 u32 f32 f64 VALUE...   numbers (decimal, 0x hexadecimal, or $name)
//   text "..." | text null           a pointer to zero-terminated UTF-16
//   chars "..."                      the UTF-16 characters themselves, zero-terminated
//   buf N                            a pointer to N characters for the host to fill
//   hex "0a1b..."                    a pointer to bytes
//   [ FIELDS ]                       a pointer to a block of further fields
//   null                             a null pointer
// Texts are UTF-8 in quotes, with \" \\ \n \r \t and \uXXXX.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oxt {

enum class FieldKind { U8, U16, I32, U32, F32, F64, Text, NullText, Chars, Buffer, Bytes, Block, Null };

struct Field {
  FieldKind kind = FieldKind::I32;
  double number = 0;        // scalars
  std::string variable;     // scalars given as $name
  std::u16string text;      // Text, Chars
  uint32_t capacity = 0;    // Buffer, in characters
  std::vector<uint8_t> bytes;  // Bytes
  std::vector<Field> block;    // Block
};

struct Record {
  int line = 0;
  std::string codeText;  // as written, for the answer comment
  int32_t code = 0;
  bool query = false;
  std::string keep;  // "=name"
  std::vector<Field> fields;
};

// A step of a page read: a record, or the read's failure.
struct Step {
  enum Kind { kRecord, kFail, kThrow } kind = kRecord;
  Record record;
};

struct Page {
  bool named = false;
  std::u16string name;
  std::vector<Step> steps;
};

struct Source {
  std::vector<Page> pages;
  std::vector<Step> bookmarks;
  std::vector<Step> opening;
};

// Limits on what a source may make the loader hold.
constexpr size_t kMaxSourceBytes = 256u * 1024 * 1024;
constexpr uint32_t kMaxBufferCharacters = 1u << 20;
constexpr int kMaxBlockDepth = 8;

// Parses the whole text. False with the line and the reason in `error` when it is not a source.
bool ParseSource(std::string_view text, Source& source, std::string& error);

}  // namespace oxt
