// FFsPassThru: a filter that is its File. It has no buffer of its own: it works in its File's
// buffer with copies of its File's window pointers, handing them back and forth around every
// call it passes down, so reading or writing through it is reading or writing the File.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsPassThru : public FFsFilter {
  GCO_CLASS(FFsPassThru)

 public:
  static FFsPassThru* New(FFs* file, uint32_t mode);  // class operation 5

  void SetBase(FFs* base) override;  // 5: the pointers go back to the old File first
  void Close() override;             // 9: the File keeps the position reached through this
  void Flush() override;             // 14
  int Seek(int32_t offset, int origin) override;  // 16
  int32_t Tell() override;           // 17
  int32_t Length() override;         // 18
  int Fill() override;               // 19
  int FlushBuffer() override;        // 20

 private:
  void ToFile();    // this window into the File
  void FromFile();  // the File's buffer and window into this
  template <class Call>
  auto Exchange(Call&& call) {
    ToFile();
    auto result = call();
    FromFile();
    return result;
  }
};

}  // namespace pdfengine
