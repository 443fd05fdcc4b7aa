/*
 * Checks a script against fixed limits while it is being read and remembers the refusal. A failed
 * check goes through Refuse, which stores the reason, the line and the kind of failure; the stored
 * reason is what IsRefused tests, so later size, line and step checks fail too. WarnRefused
 * finally turns that stored state into one warning.
 */
#include "markup/tools/RedactionScriptBounds.h"

#include <cerrno>
#include <string>

#include "foundation/FileIO.h"
#include "foundation/VirtualFile.h"
#include "foundation/XMLInputFile.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/tools/RedactionScriptText.h"
#include "platform/kernel/crt_files.h"

namespace OXU {

namespace {

// The warning of a script that is not run.
constexpr int kWarningScriptRefused = 0;

}  // namespace

// Returns false so that a check can record the refusal and fail in one statement. The reason must
// not be empty, because IsRefused looks at its length.
bool RedactionScriptBounds::Refuse(const DLString& reason, int line, bool unreadable) {
  reason_ = reason;
  line_ = line;
  unreadable_ = unreadable;
  return false;
}

int RedactionScriptBounds::CurrentLine(int line) const {
  // A line given by the caller wins; otherwise the watched tree's count plus one is used, and
  // without a tree the line stays 0.
  if (line > 0 || tree_ == nullptr) return line;
  return tree_->GetLineCount() + 1;
}

bool RedactionScriptBounds::AdmitSize(int64_t bytes) {
  if (IsRefused()) return false;
  if (bytes <= kMaxBytes) return true;
  DLString reason;
  reason.Format(u"more than %I64d bytes", static_cast<long long>(kMaxBytes));
  return Refuse(reason, 0, false);
}

bool RedactionScriptBounds::AdmitFile(const DLString& path) {
  struct _stat32 status {};
  // Cleared first, so that an EOVERFLOW left by an earlier call is not taken for this one's.
  errno = 0;
  if (VFileStat(path.GetData(), &status) == 0) return AdmitSize(status.st_size);
  // A size beyond 32 bits is known to be too large.
  return errno != EOVERFLOW || AdmitSize(kMaxBytes + 1);
}

bool RedactionScriptBounds::AdmitText(const DLString& text) {
  // Widened before multiplying, so a long text cannot overflow int. With two-byte characters the
  // limit is 4,194,304 characters.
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
  ScriptTextProblem problem;
  bool readable = true;
  // An empty or oversized file is not loaded here and counts as readable; the size bound belongs
  // to AdmitSize.
  if (size > 0 && size <= kMaxBytes) {
    const DLString::Encoding encoding = DetectXMLEncoding(io, handle, size, markLength);
    std::string bytes(static_cast<size_t>(size), '\0');
    io.Seek(handle, 0, 0);
    // Cut to the bytes really read, so a short read leaves no zero padding to be checked as text.
    bytes.resize(io.Read(bytes.data(), 1, bytes.size(), handle));
    readable = CheckXmlScriptText(bytes, encoding, markLength, problem);
  }
  io.Close(handle);
  if (!readable) RefuseText(problem);
  return readable;
}

void RedactionScriptBounds::RefuseText(const ScriptTextProblem& problem) {
  if (!IsRefused()) Refuse(problem.reason, problem.line, true);
}

bool RedactionScriptBounds::AdmitLine(int length, int line) {
  if (IsRefused()) return false;
  if (length <= kMaxLineLength) return true;
  DLString reason;
  reason.Format(u"a line of more than %d characters", kMaxLineLength);
  return Refuse(reason, line, false);
}

bool RedactionScriptBounds::ChargeStep(int line) {
  if (IsRefused()) return false;
  // The 20000th step still passes and the next one is refused.
  if (steps_ < kMaxSteps) {
    ++steps_;
    return true;
  }
  DLString reason;
  reason.Format(u"more than %d steps", kMaxSteps);
  return Refuse(reason, CurrentLine(line), false);
}

bool RedactionScriptBounds::AdmitElement(std::u16string_view name, int depth) {
  // A command with three search terms therefore costs four steps: one for itself and one for each
  // term.
  if (depth == 1) return ChargeStep();
  if (depth == 2 && IsName(name, u"SearchString")) return ChargeStep();
  return true;
}

bool RedactionScriptBounds::AdmitAttribute(std::u16string_view element, std::u16string_view name,
                                           std::u16string_view value, int depth) {
  // Other attributes pass without a length check, even after a refusal.
  if (depth != 2 || !IsName(element, u"SearchString") || !IsName(name, u"string")) return true;
  if (IsRefused()) return false;
  if (value.size() <= static_cast<size_t>(kMaxLineLength)) return true;
  DLString reason;
  reason.Format(u"a search term of more than %d characters", kMaxLineLength);
  return Refuse(reason, CurrentLine(0), false);
}

void RedactionScriptBounds::WarnRefused(const DLString& source) const {
  DLString where;
  if (line_ > 0) where.Format(u", line %d", line_);
  DLString message;
  message.Format(unreadable_ ? u"Redaction script cannot be read (%s%s): %s"
                             : u"Redaction script beyond its bounds (%s%s): %s",
                 reason_.GetData(), where.GetData(), source.GetData());
  GetWarningList().AddWarning(kWarningScriptRefused, message);
}

}  // namespace OXU
