/*
 * Checks a file's kind and size, reads it whole through the virtual file layer and turns its bytes
 * into text by their byte-order mark, or as ANSI without one. The text is emptied at the start, so
 * a refused or failed read leaves it empty.
 */
#include "ui/tasks/EncodedTextFile.h"

#include <sys/stat.h>

#include <vector>

#include "foundation/TextEncodings.h"
#include "foundation/VirtualFile.h"

namespace OXU {

TextFileRead ReadEncodedTextFile(const DLString& path, int maxBytes, DLString& text) {
  text.Empty();
  struct _stat32 status {};
  // A negative size is refused here, before it could become a huge unsigned buffer size.
  if (VFileStat(path.GetData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0)
    return TextFileRead::kUnreadable;
  // Bounded before anything is read: the virtual file layer holds a file whole in memory.
  if (status.st_size > maxBytes) return TextFileRead::kTooLarge;
  if (status.st_size == 0) return TextFileRead::kRead;  // an empty file is an empty text
  OXU_FILE* file = VFileOpen(path.GetData(), u"rb");
  if (file == nullptr) return TextFileRead::kUnreadable;
  std::vector<unsigned char> bytes(static_cast<size_t>(status.st_size));
  const size_t read = VFileRead(bytes.data(), 1, bytes.size(), file);
  VFileClose(file);
  if (read != bytes.size()) return TextFileRead::kUnreadable;
  text = DecodeMarkedText(bytes.data(), read);
  return TextFileRead::kRead;
}

DLString DecodeMarkedText(const unsigned char* bytes, size_t size) {
  DLString text;
  if (size == 0) return text;
  int markLength = 0;
  DLString::Encoding encoding = DetectByteOrderMark(bytes, static_cast<int>(size), &markLength);
  if (encoding == DLString::EncNone) encoding = DLString::EncANSI;
  // Counts whole code units after the mark: 7 bytes with a 2-byte mark and 2-byte units give 2
  // units.
  const int units = static_cast<int>((size - static_cast<size_t>(markLength)) /
                                     static_cast<size_t>(TextEncodings::CodeUnitBytes(encoding)));
  text.AppendMultiByte(reinterpret_cast<const char*>(bytes + markLength), units, encoding);
  return text;
}

}  // namespace OXU
