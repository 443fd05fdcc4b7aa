// The bounds of a redaction script read from outside: its size, and its steps (each entity is
// one step of a run, and so is each search term of a command). A script past them is refused
// whole, before it is run, with a warning naming it and the bound: a hostile script of a
// million steps would otherwise take the memory of its entities and run for minutes.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/XMLReadGuard.h"

namespace OXU {

class RedactionScriptBounds : public IXMLReadGuard {
 public:
  static constexpr int64_t kMaxBytes = int64_t{8} << 20;
  static constexpr int kMaxSteps = 20000;

  // Whether the file (a disk or a memory file) is small enough to read; a file that cannot be
  // looked at is left to the reading, which then fails.
  bool AdmitFile(const DLString& path);
  bool AdmitText(const DLString& text);
  // Whether an XML file whose text is UTF-8 (by its mark, its declaration or for want of both)
  // is well-formed UTF-8: damaged text would be read as other words than were written, and a
  // search for them would miss what it is meant to redact.
  bool AdmitEncoding(const DLString& path);
  // One more step; false past the bound.
  bool ChargeStep();
  // In the XML form, the entities (children of the root) and their search terms.
  bool AdmitElement(std::u16string_view name, int depth) override;

  bool IsRefused() const { return reason_.GetLength() != 0; }
  // Adds the warning of the refused script; `source` names its file.
  void WarnRefused(const DLString& source) const;

 private:
  bool AdmitSize(int64_t bytes);

  int steps_ = 0;
  DLString reason_;
};

}  // namespace OXU
