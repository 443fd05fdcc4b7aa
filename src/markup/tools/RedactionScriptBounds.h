// The bounds of a redaction script read from outside: its size, its steps (each entity is one
// step of a run, and so is each search term of a command) and the length of a line of the text
// form and of a search term of either form. A script past them is refused whole, before it is
// run, with a warning naming it, the bound and the line: a hostile script of a million steps
// would otherwise take the memory of its entities and run for minutes. So is a script whose
// characters cannot be read as written (RedactionScriptText).
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/XMLReadGuard.h"

namespace OXU {

class CXMLTree;
struct ScriptTextProblem;

class RedactionScriptBounds : public IXMLReadGuard {
 public:
  static constexpr int64_t kMaxBytes = int64_t{8} << 20;
  static constexpr int kMaxSteps = 20000;
  static constexpr int kMaxLineLength = 8192;

  // Whether the file (a disk or a memory file) is small enough to read; a file that cannot be
  // looked at is left to the reading, which then fails.
  bool AdmitFile(const DLString& path);
  bool AdmitText(const DLString& text);
  // Whether the characters of an XML file can be read as written, in the encoding its mark and
  // declaration give (CheckXmlScriptText): damaged text would be read as other words than were
  // written, and a search for them would miss what it is meant to redact.
  bool AdmitEncoding(const DLString& path);
  // Whether a line of the text form is short enough; `line` counts from 1.
  bool AdmitLine(int length, int line);
  // One more step at the line (the text form's reader counts them; the XML form's lines are
  // the parser's); false past the bound.
  bool ChargeStep(int line = 0);
  // In the XML form, the entities (children of the root) and their search terms.
  bool AdmitElement(std::u16string_view name, int depth) override;
  bool AdmitAttribute(std::u16string_view element, std::u16string_view name, std::u16string_view value,
                      int depth) override;
  // The tree the XML form is read into, whose parser counts the lines.
  void WatchLines(const CXMLTree* tree) { tree_ = tree; }
  // Characters that cannot be read refuse the script.
  void RefuseText(const ScriptTextProblem& problem);

  bool IsRefused() const { return reason_.GetLength() != 0; }
  // Adds the warning of the refused script; `source` names its file.
  void WarnRefused(const DLString& source) const;

 private:
  bool AdmitSize(int64_t bytes);
  bool Refuse(const DLString& reason, int line, bool unreadable);
  int CurrentLine(int line) const;

  int steps_ = 0;
  DLString reason_;
  int line_ = 0;             // 0 when the refusal has no line (the file's size)
  bool unreadable_ = false;  // characters that cannot be read, not a bound
  const CXMLTree* tree_ = nullptr;
};

}  // namespace OXU
