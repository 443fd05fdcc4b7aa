#include "markup/tools/RedactionScriptBounds.h"

#include <cerrno>
#include <vector>

#include "foundation/FileIO.h"
#include "foundation/TextEncodings.h"
#include "foundation/VirtualFile.h"
#include "foundation/XMLInputFile.h"
#include "foundation/WarningList.h"
#include "platform/kernel/crt_files.h"

namespace OXU {

namespace {

// The warning of a script that is not run.
constexpr int kWarningScriptRefused = 0;

}  // namespace

bool RedactionScriptBounds::AdmitSize(int64_t bytes) {
  if (IsRefused()) return false;
  if (bytes <= kMaxBytes) return true;
  reason_.Format(u"more than %I64d bytes", static_cast<long long>(kMaxBytes));
  return false;
}

bool RedactionScriptBounds::AdmitFile(const DLString& path) {
  struct _stat32 status {};
  errno = 0;
  if (VFileStat(path.GetData(), &status) == 0) return AdmitSize(status.st_size);
  // A size beyond 32 bits is known to be too large.
  return errno != EOVERFLOW || AdmitSize(kMaxBytes + 1);
}

bool RedactionScriptBounds::AdmitText(const DLString& text) {
  return AdmitSize(static_cast<int64_t>(text.GetLength()) * static_cast<int64_t>(sizeof(char16_t)));
}

bool RedactionScriptBounds::AdmitEncoding(const DLString& path) {
  if (IsRefused()) return false;
  System::FileIOBuffered io;
  void* handle = io.Open(path.GetData(), u"rb");
  if (handle == nullptr) return true;  // the reading reports it
  io.Seek(handle, 0, 2);
  const int64_t size = io.Tell(handle);
  io.Seek(handle, 0, 0);
  int markLength = 0;
  bool wellFormed = true;
  if (size > 0 && size <= kMaxBytes && DetectXMLEncoding(io, handle, size, markLength) == DLString::EncUTF8) {
    std::vector<char> bytes(static_cast<size_t>(size));
    io.Seek(handle, 0, 0);
    const size_t read = io.Read(bytes.data(), 1, bytes.size(), handle);
    std::vector<char16_t> text(read);
    wellFormed = TextEncodings::DecodeWellFormedUtf8(text.data(), bytes.data() + markLength,
                                                     static_cast<int>(read) - markLength) >= 0;
  }
  io.Close(handle);
  if (!wellFormed) reason_ = u"damaged UTF-8 text";
  return wellFormed;
}

bool RedactionScriptBounds::ChargeStep() {
  if (IsRefused()) return false;
  if (steps_ < kMaxSteps) {
    ++steps_;
    return true;
  }
  reason_.Format(u"more than %d steps", kMaxSteps);
  return false;
}

bool RedactionScriptBounds::AdmitElement(std::u16string_view name, int depth) {
  if (depth == 1) return ChargeStep();
  if (depth == 2 && IsName(name, u"SearchString")) return ChargeStep();
  return true;
}

void RedactionScriptBounds::WarnRefused(const DLString& source) const {
  DLString message;
  message.Format(u"Redaction script beyond its bounds (%s): %s", reason_.GetData(), source.GetData());
  GetWarningList().AddWarning(kWarningScriptRefused, message);
}

}  // namespace OXU
