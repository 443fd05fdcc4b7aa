// The XML writer's file output: UTF-16LE or UTF-8 with a byte-order mark and CR LF line ends.
// The text is encoded as it comes into a buffer of its own, which goes to the file when full and
// when the output ends: a document is written in a few large writes, not one per piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/DLString.h"
#include "foundation/FileIO.h"
#include "foundation/XMLOutput.h"

namespace OXU {

class CXMLOutFile final : public IXMLOut {
 public:
  CXMLOutFile(System::IFileIO& io, void* handle, bool utf16)
      : m_handle(handle), m_utf16(utf16), m_io(io) {}
  ~CXMLOutFile() { Flush(); }
  CXMLOutFile(const CXMLOutFile&) = delete;
  CXMLOutFile& operator=(const CXMLOutFile&) = delete;

  // Each piece is written as one text: a line feed gets its carriage return unless the piece
  // has one before it.
  void Write(std::u16string_view text) override;
  // What the buffer holds goes to the file.
  void Flush();

 private:
  // The piece as UTF-16LE; false, with nothing written, when the buffer lacks room.
  bool PutUtf16(std::u16string_view text);
  // The piece as UTF-8; false, with nothing written, when the buffer lacks room or the piece
  // has a lone surrogate (which the general conversion handles).
  bool PutUtf8(std::u16string_view text, bool mark);
  // The general way: the piece converted whole, then written.
  void WriteConverted(std::u16string_view text, bool mark);

  // The most bytes a UTF-16 unit can take: a CR LF as UTF-16, or a surrogate pair as UTF-8.
  static constexpr size_t kBufferSize = 1 << 16;
  static constexpr size_t kMostPerUnit = 4;

  void* m_handle;
  bool m_utf16;
  System::IFileIO& m_io;
  bool m_markPending = true;
  std::unique_ptr<uint8_t[]> m_buffer = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
  size_t m_used = 0;
};

}  // namespace OXU
